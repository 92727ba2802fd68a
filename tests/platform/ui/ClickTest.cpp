/*
 * Drives a pointer over a small interface and checks which handlers a button calls, and when. The
 * first tests count clicks through a handler added in code. The next ones give the button
 * listeners that name an object, a component and a method, read from JSON through the button's
 * reflected field and then bound to the objects in the scene. Mistakes visible at that stage
 * refuse the listeners, while the others are logged at the click and the remaining listeners still
 * run. The last tests load a real scene file and copy an object that has a listener to itself.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "platform/core/ComponentRegistry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace bi::test {
namespace {

// Builds the scene in its member initialisers and counts clicks in `clicks`, so a test starts with
// a working button and a count of 0.
class Click : public UiTest {
protected:
    // A button at (300, 300) with a label inside, and a plain image beside it.
    Image& background = image("Play", root, {300, 300}, {200, 100});
    // Members are built in the order they are declared. The button and the label both need
    // `background`, so it has to stay above them.
    Button& button = background.game_object().add_component<Button>();
    Image& label = image("Label", background.game_object(), {100, 50}, {100, 50});
    Image& beside = image("Beside", root, {600, 300}, {200, 100});
    int clicks = 0;

    // The label lies in the middle of the button, so the button's centre is also a point on the
    // label. `on_edge` is inside the background, 200 by 100, but outside the label, 100 by 50.
    // `elsewhere` is the centre of the image beside it.
    static constexpr glm::vec2 on_button{300, 300}, on_label{300, 300}, on_edge{220, 270},
        elsewhere{600, 300};

    void SetUp() override {
        button.on_click.add(this, 0, [this] { ++clicks; });
    }
};

TEST_F(Click, PressAndReleaseOnTheButtonClickItOnce) {
    press_and_release(on_button, on_button);
    EXPECT_EQ(clicks, 1);
    // One more frame without input must not repeat the click.
    step();
    EXPECT_EQ(clicks, 1);
    press_and_release(on_label, on_edge);  // anywhere on the button's elements
    EXPECT_EQ(clicks, 2);
    // A tap that lands between two frames.
    input.press_pointer(pixels(on_button));
    // Press and release both arrive before the next step, so no frame ever sees the pointer down.
    // The click must be noticed all the same.
    input.release_pointer();
    step();
    EXPECT_EQ(clicks, 3);
}

TEST_F(Click, NoClickWhenReleasedElsewhereOrPressedElsewhere) {
    press_and_release(on_button, elsewhere);
    press_and_release(elsewhere, on_button);
    // Pressed, dragged off and back on before the release: still a click.
    input.press_pointer(pixels(on_button));
    step();
    input.move_pointer(pixels(elsewhere));
    step();
    input.move_pointer(pixels(on_button));
    input.release_pointer();
    step();
    // The one click comes from the last gesture. The two before it, each with only one end on the
    // button, add nothing.
    EXPECT_EQ(clicks, 1);
}

// Each case blocks the button in one way, checks that a tap does nothing, then lifts the block and
// checks that a tap counts again.
TEST_F(Click, NoClickWhenNotInteractable) {
    // `undo` has to put back everything `make` changed, because the cases share one button and run
    // one after another.
    struct Case {
        const char* what;
        std::function<void()> make, undo;
    } cases[] = {
        {"button flag", [&] { button.interactable = false; }, [&] { button.interactable = true; }},
        {"group above", [&] { root.add_component<CanvasGroup>().interactable = false; },
         [&] { engine.scene().destroy(*root.get_component<CanvasGroup>()); }},
        {"button disabled", [&] { button.set_enabled(false); }, [&] { button.set_enabled(true); }},
        {"covered by a panel",
         [&] {
             // A plain image over the whole canvas. It is created last and lies above the button,
             // so it takes the pointer.
             image("Cover", root, {540, 960}, {1080, 1920});
         },
         [&] { engine.scene().destroy(*engine.scene().find("Canvas/Cover")); }},
        {"became not interactable while held",
         [&] {
             // The pointer is already down when the button is switched off, so here the release,
             // not the press, meets a button that cannot be used.
             input.press_pointer(pixels(on_button));
             step();
             button.interactable = false;
         },
         [&] { button.interactable = true; }},
    };
    for (const Case& c : cases) {
        c.make();
        press_and_release(on_button, on_button);
        EXPECT_EQ(clicks, 0) << c.what;
        c.undo();
        // Two of the undos destroy something, which takes effect with a frame. Without this step
        // the old group or cover could still block the next tap.
        step();
        press_and_release(on_button, on_button);
        EXPECT_EQ(clicks, 1) << c.what << ": the button works again";
        clicks = 0;
    }
}

// The overlay is as large as the panel that blocks the button in the test above. Only the group's
// `blocks_raycasts = false` makes the difference, and both buttons under it must get their clicks.
TEST_F(Click, AGroupThatLetsThePointerThroughHandsTheClickToWhatIsBelow) {
    Button& under = beside.game_object().add_component<Button>();
    int under_clicks = 0;
    under.on_click.add(this, 1, [&] { ++under_clicks; });
    // A transparent overlay over both, with a group letting the pointer through.
    Image& overlay = image("Overlay", root, {540, 960}, {1080, 1920});
    overlay.game_object().add_component<CanvasGroup>().blocks_raycasts = false;
    press_and_release(elsewhere, elsewhere);
    press_and_release(on_button, on_button);
    EXPECT_EQ(under_clicks, 1);
    EXPECT_EQ(clicks, 1);
}

// A game component with methods that buttons in scene files call by name.
class Menu : public Component {
public:
    int opened = 0;
    bool shown = false;
    int page = 0;
    float zoom = 0;
    std::string title;
    void Open() { ++opened; }
    void Fail() { throw std::runtime_error("menu broke"); }
    void Show(bool v) { shown = v; }
    void Page(int v) { page = v; }
    void Zoom(float v) { zoom = v; }
    void Title(const std::string& v) { title = v; }
    // The strings are the names that listeners look up, and the parameter type of each method
    // decides which argument fits it. A method left out here cannot be called by name.
    static void reflect(TypeBuilder<Menu>& t) {
        t.method("Open", &Menu::Open);
        t.method("Fail", &Menu::Fail);
        t.method("Show", &Menu::Show);
        t.method("Page", &Menu::Page);
        t.method("Zoom", &Menu::Zoom);
        t.method("Title", &Menu::Title);
    }
};

// A registered type whose by-name methods come from its base's registration.
class SideMenu : public Menu {
public:
    static void reflect(TypeBuilder<SideMenu>& t) { t.inherit<Menu>(); }
};

// Adds a `Menu` on an object of its own and helpers that give the button listeners from JSON. The
// counting handler of the base stays in place, so a test can see both ways of listening at once.
class BoundListeners : public Click {
protected:
    GameObject& managers = engine.scene().create("Managers");
    Menu* menu = nullptr;

    void SetUp() override {
        // Keeps the handler that counts clicks. Without this call `clicks` would stay at 0 in all
        // the tests below.
        Click::SetUp();
        // This name is what a listener's "component" text refers to.
        engine.registry().add<Menu>("Menu");
        menu = &managers.add_component<Menu>();
    }

    // Reads the button's "onClick" (or another listener list) as a scene file would, resolving
    // its object paths here.
    void read_on_click(const Json& listeners, const char* event = "onClick") {
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on and may report further failures.
        ASSERT_EQ(refusal(listeners, event), "");
    }

    // Why the scene loader would refuse these listeners (its error line without the file), or
    // "" when they load.
    std::string refusal(const Json& listeners, const char* event = "onClick") {
        // Works in two passes, since a listener names its target by path. Reading the field checks
        // the shape of the JSON and collects the paths in the context. The loop then finds each
        // object and binds it, which is where an argument is compared with the method's parameter.
        // The first problem ends it.
        ReadContext ctx(&engine.assets());
        const FieldInfo* field = button.type_info()->fields.find(event);
        if (!field) return std::string("Button has no ") + event;
        // An error from reading already carries its place, such as "/1/argument: ...", and is
        // passed on as it is.
        if (!field->read(&button, listeners, ctx)) return ctx.error();
        for (const auto* ref : ctx.pending_refs()) {
            GameObject* target = engine.scene().find(ref->path);
            std::string why;
            if (!target) return "no object at " + ref->path;
            // Builds the same form by hand for an error from binding: for the second listener,
            // `/1: "Managers" ` followed by the reason.
            if (!ref->bind(*target, why)) return ref->pointer + ": \"" + ref->path + "\" " + why;
        }
        return "";
    }
};

TEST_F(BoundListeners, CallTheMethodRegisteredByName) {
    read_on_click(
        Json::parse(R"([{"target": "Managers", "component": "Menu", "method": "Open"}])"));
    press_and_release(on_button, on_button);
    EXPECT_EQ(menu->opened, 1);
    EXPECT_EQ(clicks, 1) << "handlers added in code run too";
    EXPECT_EQ(engine.log().count(LogLevel::error), 0u);
}

// Listeners 0 to 3 fail in four ways: a method that throws, an unknown method, a component the
// object lacks, and no target at all. All of them load, because such faults are left to the click.
// Each then costs one error line, and listener 4 must still be reached.
TEST_F(BoundListeners, ABrokenListenerIsLoggedAndTheOthersStillRun) {
    read_on_click(Json::parse(R"([
        {"target": "Managers", "component": "Menu", "method": "Fail"},
        {"target": "Managers", "component": "Menu", "method": "Close"},
        {"target": "Managers", "component": "Text", "method": "Open"},
        {"target": null, "component": "Menu", "method": "Open"},
        {"target": "Managers", "component": "Menu", "method": "Open"}])"));
    press_and_release(on_button, on_button);
    EXPECT_EQ(menu->opened, 1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(engine.log().contains("menu broke"));
    EXPECT_TRUE(engine.log().contains(
        "Button on 'Canvas/Play': click listener 1: Menu has no method named 'Close'"));
    EXPECT_TRUE(engine.log().contains("click listener 2: 'Managers' has no component 'Text'"));
    EXPECT_TRUE(
        engine.log().contains("click listener 3: the target object is missing or destroyed"));
    EXPECT_EQ(engine.log().count(LogLevel::error), 4u);
}

TEST_F(BoundListeners, PassTheirArgumentToAMethodOfOneParameter) {
    // Listeners find this type under its own name, while its methods come from `Menu` through
    // `inherit`.
    engine.registry().add<SideMenu>("SideMenu");
    SideMenu& side = engine.scene().create("Side").add_component<SideMenu>();
    read_on_click(Json::parse(R"([
        {"target": "Managers", "component": "Menu", "method": "Show", "argument": true},
        {"target": "Managers", "component": "Menu", "method": "Page", "argument": -3},
        {"target": "Managers", "component": "Menu", "method": "Zoom", "argument": 0.25},
        {"target": "Managers", "component": "Menu", "method": "Title", "argument": "Pause"},
        {"target": "Side", "component": "SideMenu", "method": "Zoom", "argument": 2},
        {"target": "Side", "component": "SideMenu", "method": "Show", "argument": true}])"));
    press_and_release(on_button, on_button);
    EXPECT_TRUE(menu->shown);
    EXPECT_EQ(menu->page, -3);
    EXPECT_FLOAT_EQ(menu->zoom, 0.25f);
    EXPECT_EQ(menu->title, "Pause");
    EXPECT_FLOAT_EQ(side.zoom, 2.f) << "an integer fits a float parameter";
    EXPECT_TRUE(side.shown) << "methods registered by the base's reflect";
    EXPECT_EQ(engine.log().count(LogLevel::error), 0u);
}

// The messages show where a fault is found. Those starting "/1:" come from binding, where the
// method's parameter is known. Those with "/1/argument" or "/1/extra" come from reading, where the
// JSON itself is not acceptable, such as a list or 4294967296, which is 2^32 and too large for 32
// bits.
TEST_F(BoundListeners, AnArgumentThatDoesNotFitRefusesTheFileNamingTheListener) {
    const struct {
        const char* listener;
        const char* refusal;
    } cases[] = {
        {R"({"target": "Managers", "component": "Menu", "method": "Show", "argument": 1})",
         "/1: \"Managers\" does not fit the listener: Menu.Show takes true or false; the listener "
         "passes an integer"},
        {R"({"target": "Managers", "component": "Menu", "method": "Page", "argument": 1.5})",
         "/1: \"Managers\" does not fit the listener: Menu.Page takes an integer; the listener "
         "passes a number"},
        {R"({"target": "Managers", "component": "Menu", "method": "Title", "argument": false})",
         "/1: \"Managers\" does not fit the listener: Menu.Title takes a string; the listener "
         "passes true or false"},
        {R"({"target": "Managers", "component": "Menu", "method": "Show"})",
         "/1: \"Managers\" does not fit the listener: Menu.Show takes true or false; the listener "
         "gives no \"argument\""},
        {R"({"target": "Managers", "component": "Menu", "method": "Open", "argument": "now"})",
         "/1: \"Managers\" does not fit the listener: Menu.Open takes no argument; the listener "
         "passes a string"},
        {R"({"target": "Managers", "component": "Menu", "method": "Page", "argument": [1]})",
         "/1/argument: expected true or false, a number (an integer within 32 bits) or a string"},
        {R"({"target": "Managers", "component": "Menu", "method": "Page", "argument": 4294967296})",
         "/1/argument: expected true or false, a number (an integer within 32 bits) or a string"},
        {R"({"target": "Managers", "component": "Menu", "method": "Open", "extra": 1})",
         "/1/extra: unknown field \"extra\""},
    };
    for (const auto& c : cases) {
        // A good listener goes first, so the one under test has index 1. The expected "/1" then
        // shows that the message names the right listener and not simply the first.
        const Json listeners = Json::array(
            {Json::parse(R"({"target": "Managers", "component": "Menu", "method": "Open"})"),
             Json::parse(c.listener)});
        EXPECT_EQ(refusal(listeners), c.refusal) << c.listener;
    }
    // What only the click can tell is left to the click, as before.
    EXPECT_EQ(refusal(Json::parse(R"([
        {"target": "Managers", "component": "Menu", "method": "Close", "argument": true},
        {"target": "Managers", "component": "Nothing", "method": "Show", "argument": true}])")),
              "");
}

TEST_F(BoundListeners, ListenersMadeInCodeMeetTheSameCheckAtTheClick) {
    // Filling the list directly skips reading and binding, so nothing has checked these arguments
    // before the click. The first three must be logged under their index, and the fourth must
    // still set the page to 7.
    button.click_listeners = {
        {Ref<GameObject>(&managers), "Menu", "Show", std::string("yes")},
        {Ref<GameObject>(&managers), "Menu", "Page"},
        {Ref<GameObject>(&managers), "Menu", "Close", true},
        {Ref<GameObject>(&managers), "Menu", "Page", 7},
    };
    press_and_release(on_button, on_button);
    EXPECT_FALSE(menu->shown);
    EXPECT_EQ(menu->page, 7) << "the others still run";
    EXPECT_TRUE(engine.log().contains(
        "click listener 0: Menu.Show takes true or false; the listener passes a string"));
    EXPECT_TRUE(engine.log().contains(
        "click listener 1: Menu.Page takes an integer; the listener gives no \"argument\""));
    EXPECT_TRUE(engine.log().contains("click listener 2: Menu has no method named 'Close'"));
    EXPECT_EQ(engine.log().count(LogLevel::error), 3u);
}

// The interface's own components can be called by name as well, with no game component in between.
// The button switches off its own object in the last listener, after the other two have had their
// turn.
TEST_F(BoundListeners, AButtonHidesItselfAndResetsItsFadeThroughTheInterfaceSwitches) {
    // The group goes on the button's own object, so the path "Canvas/Play" reaches it as well as
    // the RectTransform.
    auto& group = background.game_object().add_component<CanvasGroup>();
    read_on_click(Json::parse(R"([
        {"target": "Managers", "component": "Menu", "method": "Open"},
        {"target": "Canvas/Play", "component": "CanvasGroup", "method": "set_alpha", "argument": 0},
        {"target": "Canvas/Play", "component": "RectTransform", "method": "set_active",
         "argument": false}])"));
    press_and_release(on_button, on_button);
    EXPECT_EQ(menu->opened, 1);
    EXPECT_FALSE(background.game_object().active_self());
    EXPECT_EQ(group.alpha, 0.f);
    EXPECT_EQ(engine.log().count(LogLevel::error), 0u);
}

// Uses one flag for a hold: the press listener sets it and the release listener clears it. Unlike
// a click, the release must reach the control that was pressed, even when the pointer has left it.
TEST_F(BoundListeners, PressAndReleaseListenersFrameAHoldWhereverThePointerGoesUp) {
    read_on_click(Json::parse(R"([{"target": "Managers", "component": "Menu", "method": "Show",
                                   "argument": true}])"),
                  "onPress");
    read_on_click(Json::parse(R"([{"target": "Managers", "component": "Menu", "method": "Show",
                                   "argument": false}])"),
                  "onRelease");
    input.press_pointer(pixels(on_button));
    step();
    EXPECT_TRUE(menu->shown) << "the press alone starts it";
    input.move_pointer(pixels(elsewhere));
    step();
    EXPECT_TRUE(menu->shown) << "held while the pointer wanders";
    input.release_pointer();
    step();
    EXPECT_FALSE(menu->shown) << "released off the control still ends it";
    EXPECT_EQ(clicks, 0) << "and is no click";

    press_and_release(elsewhere, on_button);
    EXPECT_FALSE(menu->shown) << "a press elsewhere is not this control's";
    button.interactable = false;
    press_and_release(on_button, on_button);
    EXPECT_FALSE(menu->shown) << "nor one on a control that does not take presses";
    EXPECT_EQ(engine.log().count(LogLevel::error), 0u);
}

// A tap leads to exactly one of the two lists: click while the button is interactable, refused
// while it is not. `clicks` and `opened` are checked together so that neither goes up with the
// other.
TEST_F(BoundListeners, ATapOnAControlThatDoesNotTakeItCallsItsRefusedListenersOnly) {
    read_on_click(Json::parse(R"([{"target": "Managers", "component": "Menu", "method": "Open"}])"),
                  "onRefused");
    press_and_release(on_button, on_button);
    EXPECT_EQ(menu->opened, 0) << "a control that takes the tap clicks";
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    press_and_release(on_button, on_button);
    EXPECT_EQ(menu->opened, 1) << "a locked one says why";
    EXPECT_EQ(clicks, 1);
    // The button is still locked here. Two half taps, one released off it and one pressed off it,
    // must leave the refused listener alone too.
    press_and_release(on_button, elsewhere);
    press_and_release(elsewhere, on_button);
    EXPECT_EQ(menu->opened, 1) << "only a tap on it, pressed and released there";
}

// Goes through a real file and the scene loader instead of the fixture's helper, so it needs its
// own engine with a temporary folder as content root.
TEST(ClickListenerFiles, ASceneWithAListenerWhoseArgumentDoesNotFitIsRefusedWithOneLine) {
    const auto root = std::filesystem::path(::testing::TempDir()) / "click_listener_files";
    std::filesystem::create_directories(root);
    // Puts the argument into the scene as raw JSON text, so the caller supplies the quotes for a
    // string. The stream is a temporary that closes at the end of the statement, so the file is
    // complete before it is loaded. A second call replaces the file.
    const auto write = [&](const char* argument) {
        std::ofstream(root / "menu.json") << R"({ "objects": [
            { "name": "Managers", "components": [ { "type": "Menu" } ] },
            { "name": "Canvas", "layer": 5, "components": [ { "type": "Canvas" } ], "children": [
                { "name": "Play", "layer": 5, "components": [ { "type": "RectTransform" },
                    { "type": "Button", "onClick": [ { "target": "Managers", "component": "Menu",
                      "method": "Show", "argument": )"
                                          << argument << R"( } ] } ] } ] } ] })";
    };
    Engine engine({.content_root = root, .echo_log = false});
    // The interface types and `Menu` must be registered before loading, since the file refers to
    // them by name.
    install_ui(engine);
    engine.registry().add<Menu>("Menu");
    std::string why;
    write("\"yes\"");
    EXPECT_FALSE(SceneLoader::load(engine, "menu.json", why));
    EXPECT_EQ(why,
              "menu.json: /objects/1/children/0/components/1/onClick/0: \"Managers\" does not fit "
              "the listener: Menu.Show takes true or false; the listener passes a string");
    // The same engine loads the file again below, so objects left by the refused load would appear
    // twice.
    EXPECT_TRUE(engine.scene().roots().empty()) << "nothing of the file is left";

    write("true");
    // An ASSERT, because the lines after it use the found objects without checking for null.
    ASSERT_TRUE(SceneLoader::load(engine, "menu.json", why)) << why;
    // Calls the click directly: this test is about the loaded listener, not about the pointer.
    engine.scene().find("Canvas/Play")->get_component<Button>()->click();
    EXPECT_TRUE(engine.scene().find("Managers")->get_component<Menu>()->shown);
}

TEST_F(BoundListeners, FollowTheirTargetIntoACopy) {
    // A copied template's button calls the copy's own component, not the original's.
    GameObject& dialog = ui_object("Dialog", &root);
    Menu& own = dialog.add_component<Menu>();
    auto& dialog_button = dialog.add_component<Button>();
    // The listener points at the object that carries it, so its target is part of what gets
    // copied.
    dialog_button.click_listeners.push_back({Ref<GameObject>(&dialog), "Menu", "Open"});
    GameObject& copy = engine.scene().instantiate(dialog, &root);
    copy.get_component<Button>()->click();
    // The copy's click must leave the original's menu alone. A target copied as it stood would
    // have raised this count instead.
    EXPECT_EQ(own.opened, 0);
    EXPECT_EQ(copy.get_component<Menu>()->opened, 1);
}

}  // namespace
}  // namespace bi::test
