/*
 * Checks how slider and fill values behave at the limits of their ranges, and how interface
 * components load their fields from JSON. The range tests store values that are out of bounds,
 * fractional or NaN and look at what the getters give back, and for the slider also at which
 * changes reach its listener. The loading test looks types up in the engine's registry, attaches a
 * new instance of each under the root object and fills it through the type's field table; a few
 * results are then read back by scene path.
 */
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/FixedJoystick.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tests/platform/ui/UiFixture.h"

namespace bi::test {
namespace {

// NaN compares false with every number, so a plain clamp can let it through; the slider and fill
// amount tests both expect it to come out as 0.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();

TEST_F(UiTest, SliderKeepsItsValueInRangeAndWholeWhenAsked) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    } cases[] = {
        {0, 1, false, 0.25f, 0.25f}, {0, 1, false, -3, 0},   {0, 1, false, 7, 1},
        {2, 10, true, 4.6f, 5},      {2, 10, true, 4.4f, 4}, {2, 10, true, 11, 10},
        {10, 2, false, 0, 2},        {0, 1, false, nan, 0},
    };
    auto& slider = ui_object("Volume", &root).add_component<Slider>();
    std::vector<float> raised;
    slider.on_value_changed.add(this, 0, [&](float v) { raised.push_back(v); });
    for (const Case& c : cases) {
        // The bounds go in before set_value, which clamps against them. Assigning them raises
        // nothing, or the count checked after the loop would be too high. With bounds of 10 and 2,
        // the wrong way round, setting 0 settles on 2.
        slider.min_value = c.min;
        slider.max_value = c.max;
        slider.whole_numbers = c.whole;
        slider.set_value(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
    }
    // Every case changed the value, so each raised once, with the value it settled on.
    ASSERT_EQ(raised.size(), std::size(cases));
    // The listener gets the rounded value: 4.6 was set with whole numbers on, and 5 arrives.
    EXPECT_FLOAT_EQ(raised[3], 5);

    slider.set_value(0);
    raised.clear();
    slider.set_value(-1);  // still 0 after clamping
    EXPECT_TRUE(raised.empty());
}

TEST_F(UiTest, SliderValueFromAFileOrNewBoundsReadsInRange) {
    auto& slider = ui_object("Volume", &root).add_component<Slider>();
    ReadContext ctx;
    ASSERT_TRUE(slider.type_info()->fields.read_object(
        &slider, Json::parse(R"({"minValue": 0, "maxValue": 5, "value": 9, "wholeNumbers": true})"),
        ctx));
    EXPECT_FLOAT_EQ(slider.value(), 5);
    EXPECT_FLOAT_EQ(slider.normalized_value(), 1);
    // No set_value call follows, so the getter itself has to apply the new bound to the stored
    // value.
    slider.max_value = 2;
    EXPECT_FLOAT_EQ(slider.value(), 2);
}

TEST_F(UiTest, FillAmountReadsWithinZeroToOne) {
    Image& bar = image("Bar", root, {0, 0}, {10, 10});
    for (auto [stored, read] : {std::pair{-1.f, 0.f}, {0.3f, 0.3f}, {2.f, 1.f}, {nan, 0.f}}) {
        bar.set_fill_amount(stored);
        EXPECT_FLOAT_EQ(bar.fill_amount(), read) << stored;
    }
}

// Every type reads every one of its fields under its file name, as scene files write them.
TEST_F(UiTest, EveryTypeReadsItsFieldsByTheirFileNames) {
    engine.assets().put("ui/knob.png", std::make_shared<Texture2D>(4, 4));
    const std::pair<const char*, const char*> types[] = {
        {"Canvas",
         R"({"referenceResolution": [720, 1280], "matchWidthOrHeight": 1, "sortOrder": 3,
             "renderMode": "worldSpace", "canvasSize": [120, 16], "worldScale": 0.005,
             "worldSize": [0, 0]})"},
        {"RectTransform",
         R"({"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1], "sizeDelta": [10, 20],
                              "anchoredPosition": [5, 6]})"},
        {"CanvasGroup", R"({"alpha": 0.5, "interactable": false, "blocksRaycasts": false})"},
        {"Text",
         R"({"text": "Hide!", "color": "#FF8000", "fontSize": 48, "alignment": "lowerRight", "bold": true,
                     "raycastTarget": false})"},
        {"Image",
         R"({"sprite": "ui/knob.png", "color": [1, 0, 0, 0.5], "imageType": "filled", "fillMethod": "radial360",
                      "fillOrigin": 2, "fillClockwise": false, "fillAmount": 0.25, "raycastTarget": true})"},
        {"Button", R"({"interactable": false, "onClick": []})"},
        {"Slider", R"({"minValue": 1, "maxValue": 3, "value": 2, "wholeNumbers": true})"},
        {"FixedJoystick", R"({"deadZone": 0.1, "handleRange": 0.8, "handle": null})"},
    };
    for (const auto& [name, fields] : types) {
        const TypeInfo* type = engine.registry().find(name);
        ASSERT_NE(type, nullptr) << name;
        Component& c = ui_object(name, &root).add_component(type->create());
        ReadContext ctx(&engine.assets());
        // read_object takes an untyped pointer, so it needs the address of the whole object.
        // dynamic_cast to void* gives that even where the Component base sits at another offset
        // inside it.
        EXPECT_TRUE(type->fields.read_object(dynamic_cast<void*>(&c), Json::parse(fields), ctx))
            << name << ": " << ctx.error();
    }
    // Spot checks that names lead to the right members.
    auto* canvas = engine.scene().find("Canvas/Canvas")->get_component<Canvas>();
    EXPECT_TRUE(canvas->world_space());
    // A worldSize of zero leaves worldScale in charge, so both axes get 0.005.
    EXPECT_EQ(canvas->world_units_per_unit(), glm::vec2(0.005f));
    auto* text = engine.scene().find("Canvas/Text")->get_component<Text>();
    EXPECT_EQ(text->alignment, TextAlignment::lower_right);
    // The 80 in #FF8000 is hexadecimal for 128, so green is 128 / 255, about 0.502.
    EXPECT_FLOAT_EQ(text->color.g, 128.f / 255);
    auto* img = engine.scene().find("Canvas/Image")->get_component<Image>();
    EXPECT_EQ(img->fill_method, FillMethod::radial360);
    EXPECT_EQ(img->type, ImageType::filled);
    EXPECT_FLOAT_EQ(img->fill_amount(), 0.25f);
    EXPECT_NE(img->sprite, nullptr);
    EXPECT_FLOAT_EQ(
        engine.scene().find("Canvas/FixedJoystick")->get_component<FixedJoystick>()->dead_zone,
        0.1f);
}

}  // namespace
}  // namespace bi::test
