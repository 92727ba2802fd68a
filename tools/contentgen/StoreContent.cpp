// The store's items and their tile icons: six seeker looks (uniform and headgear), six weapons
// held in the seeker's right hand, six paint rollers (drum and handle colours), and the pictures
// around them: the painting screen's roller handles, the eight gift pictures and the gift
// screen's rays. Look 0 of each kind is the one every player owns; the seeker's look 0 is also
// the computer seekers' look. Every mesh samples the props' palette.

#include <cmath>
#include <string>
#include <vector>

#include "tools/contentgen/Canvas.h"
#include "tools/contentgen/CharacterLook.h"
#include "tools/contentgen/ContentSet.h"
#include "tools/contentgen/MeshKit.h"
#include "tools/contentgen/PropPalette.h"
#include "tools/contentgen/Sections.h"

namespace contentgen {

namespace {
using namespace shapes;

// Both seeker and seeker_icon switch on this, without a default: a new value needs a case in each,
// or the look comes out bare-headed there.
enum class Headgear { cap, ranger_hat, headband, helmet, crown, chef_hat };

// One row drives both the mesh and the icon of a look, so the two agree on uniform and headgear.
// The shapes themselves are written twice, in metres for the mesh and in pixels for the icon.
struct SeekerLook {
    const char* file;  // under meshes/ and textures/ui/store/
    Swatch uniform;
    Headgear headgear;
};

// In id order.
const SeekerLook seeker_looks[] = {
    {"seeker", Swatch::navy, Headgear::cap},
    {"seeker_ranger", Swatch::green, Headgear::ranger_hat},
    {"seeker_ninja", Swatch::black, Headgear::headband},
    {"seeker_knight", Swatch::metal, Headgear::helmet},
    {"seeker_king", Swatch::red, Headgear::crown},
    {"seeker_chef", Swatch::white, Headgear::chef_hat},
};

// The mesh in weapon and the picture in weapon_icon each have a case per shape, and a shape
// missing from either switch would add no parts there.
enum class WeaponShape { baton, bat, hammer, sword, pan, axe };
struct Weapon {
    const char* file;
    WeaponShape shape;
};
const Weapon weapons[] = {
    {"weapon_baton", WeaponShape::baton},   {"weapon_bat", WeaponShape::bat},
    {"weapon_hammer", WeaponShape::hammer}, {"weapon_sword", WeaponShape::sword},
    {"weapon_pan", WeaponShape::pan},       {"weapon_axe", WeaponShape::axe},
};

// Only the drum and the grip vary between rollers; the metal frame between them is the same for
// all.
struct Roller {
    const char* file;
    Swatch drum, handle;
};
const Roller rollers[] = {
    {"roller", Swatch::white, Swatch::red},        {"roller_sunny", Swatch::yellow, Swatch::blue},
    {"roller_ocean", Swatch::blue, Swatch::white}, {"roller_forest", Swatch::green, Swatch::wood},
    {"roller_night", Swatch::black, Swatch::gold}, {"roller_royal", Swatch::gold, Swatch::red},
};

// Icons draw a shape in `outline` first and a slightly smaller one in its own colour on top, which
// leaves a dark rim. `shadow` has alpha 70 of 255, about 27 percent.
constexpr Rgba outline{60, 64, 80}, shadow{0, 0, 0, 70};

// About 2.2 m tall, facing +z, feet at the origin; the right hand (-x) at (-0.5, 0.78, 0).
std::shared_ptr<bi::Mesh> seeker(const SeekerLook& look) {
    ModelBuilder m(look.file);
    // The belt's radius of 0.365 is 5 mm more than the body's 0.36, so it shows as a band. The
    // badge's front at z = 0.36 stands out because the round body has already curved back to about
    // 0.327 at x = 0.15.
    m.capsule({0, 0.95f, 0}, {0, 1.45f, 0}, 0.36f, paint(look.uniform))
        .cylinder({0, 0.95f, 0}, {0, 1, 0}, 0.365f, 0.08f, paint(Swatch::black))
        .box({0.15f, 1.4f, 0.35f}, {0.08f, 0.1f, 0.02f}, paint(Swatch::gold))
        .sphere({0, 1.98f, 0}, 0.26f, paint(Swatch::skin));
    // The head is a sphere of radius 0.26 round y = 1.98, so its top is at 2.24. The headgear's
    // heights are fixed numbers chosen against that and must move with it.
    switch (look.headgear) {
        case Headgear::cap:
            // The cap spans 2.12 to 2.24, ending level with the top of the head. The peak reaches
            // z = 0.34, 7.5 cm beyond the cap, on the side the seeker faces.
            m.cylinder({0, 2.18f, 0}, {0, 1, 0}, 0.265f, 0.12f, paint(Swatch::cap))
                .box({0, 2.13f, 0.24f}, {0.4f, 0.03f, 0.2f}, paint(Swatch::black));
            break;
        case Headgear::ranger_hat:
            m.cylinder({0, 2.14f, 0}, {0, 1, 0}, 0.48f, 0.03f, paint(Swatch::wood))
                .cylinder({0, 2.24f, 0}, {0, 1, 0}, 0.24f, 0.2f, paint(Swatch::wood));
            break;
        case Headgear::headband:
            // One centimetre wider than the head, so the band lies outside it. The knot runs from
            // z = -0.24 to -0.4: it starts inside the band and trails behind.
            m.cylinder({0, 2.06f, 0}, {0, 1, 0}, 0.27f, 0.07f, paint(Swatch::red))
                .box({0, 2.04f, -0.32f}, {0.05f, 0.05f, 0.16f}, paint(Swatch::red));
            break;
        case Headgear::helmet:
            m.sphere({0, 2.04f, 0}, 0.3f, paint(Swatch::metal))
                .box({0, 2.0f, 0.27f}, {0.36f, 0.05f, 0.04f}, paint(Swatch::black));
            break;
        case Headgear::crown:
            m.cylinder({0, 2.2f, 0}, {0, 1, 0}, 0.24f, 0.12f, paint(Swatch::gold));
            for (int i = 0; i < 5; ++i) {
                // Five points 72 degrees apart on a circle of radius 0.2, the first at the front
                // (+z). They stand from 2.26 up, exactly on the band's upper edge.
                const float a = float(i) * 6.2831853f / 5;
                m.box({0.2f * std::sin(a), 2.31f, 0.2f * std::cos(a)}, {0.07f, 0.1f, 0.07f},
                      paint(Swatch::gold));
            }
            break;
        case Headgear::chef_hat:
            // The band runs from 2.12 to 2.42 and the sphere's lower part sinks into it, so the
            // wider top bulges over the band without a gap.
            m.cylinder({0, 2.27f, 0}, {0, 1, 0}, 0.22f, 0.3f, paint(Swatch::white))
                .sphere({0, 2.45f, 0}, 0.27f, paint(Swatch::white));
            break;
    }
    // Eyes, arms and legs are mirrored about x = 0. The eye centres lie about 0.248 from the
    // head's centre, just under its surface, so part of each small sphere shows. The arms end at x
    // = 0.5 on either side, which is what places the hand a weapon is held in.
    for (float side : {-1.f, 1.f}) {
        m.sphere({side * 0.09f, 2.0f, 0.23f}, 0.04f, paint(Swatch::black))
            .capsule({side * 0.5f, 0.85f, 0}, {side * 0.42f, 1.45f, 0}, 0.09f, paint(look.uniform))
            .capsule({side * 0.15f, 0.13f, 0}, {side * 0.15f, 0.8f, 0}, 0.13f,
                     paint(Swatch::rubber));
    }
    return m.build();
}

// The grip at the origin, the weapon along +y.
std::shared_ptr<bi::Mesh> weapon(const Weapon& w) {
    ModelBuilder m(w.file);
    switch (w.shape) {
        case WeaponShape::baton:
            // Cylinders are placed by their middle: 0.3 with a length of 0.6 runs from the grip at
            // 0 up to 0.6.
            m.cylinder({0, 0.3f, 0}, {0, 1, 0}, 0.035f, 0.6f, paint(Swatch::black), 10);
            break;
        case WeaponShape::bat:
            // The handle ends at 0.3 and the barrel starts at 0.275, so they overlap and no gap
            // shows at the joint.
            m.cylinder({0, 0.15f, 0}, {0, 1, 0}, 0.035f, 0.3f, paint(Swatch::wood), 10)
                .cylinder({0, 0.5f, 0}, {0, 1, 0}, 0.06f, 0.45f, paint(Swatch::wood), 12);
            break;
        case WeaponShape::hammer:
            m.cylinder({0, 0.25f, 0}, {0, 1, 0}, 0.03f, 0.5f, paint(Swatch::wood), 10)
                .box({0, 0.52f, 0}, {0.28f, 0.13f, 0.13f}, paint(Swatch::metal));
            break;
        case WeaponShape::sword:
            // The parts meet end to end: grip up to 0.14, guard from 0.14 to 0.18, blade from 0.18
            // to 0.86. Changing one length means shifting those above it.
            m.cylinder({0, 0.06f, 0}, {0, 1, 0}, 0.03f, 0.16f, paint(Swatch::wood), 10)
                .box({0, 0.16f, 0}, {0.24f, 0.04f, 0.05f}, paint(Swatch::gold))
                .box({0, 0.52f, 0}, {0.08f, 0.68f, 0.02f}, paint(Swatch::light_grey));
            break;
        case WeaponShape::pan:
            // The pan's axis is z, so its round face stands upright in line with the handle. Its
            // rim begins at 0.32, 2 cm below the handle's end.
            m.cylinder({0, 0.17f, 0}, {0, 1, 0}, 0.025f, 0.34f, paint(Swatch::black), 10)
                .cylinder({0, 0.52f, 0}, {0, 0, 1}, 0.2f, 0.04f, paint(Swatch::rubber), 20);
            break;
        case WeaponShape::axe:
            // The blade is offset to reach from x = 0 to 0.2, so it starts inside the handle and
            // sticks out on one side only.
            m.cylinder({0, 0.3f, 0}, {0, 1, 0}, 0.03f, 0.6f, paint(Swatch::wood), 10)
                .box({0.1f, 0.52f, 0}, {0.2f, 0.2f, 0.03f}, paint(Swatch::metal));
            break;
    }
    return m.build();
}

// The drum lies along x at the origin; the handle rises above it.
std::shared_ptr<bi::Mesh> roller(const Roller& r) {
    // The frame's upright stands at x = 0.17, just past the drum's end at 0.15. The crossbar leads
    // from it back to the middle, and its upper face at 0.25 is where the handle begins.
    return ModelBuilder(r.file)
        .cylinder({0, 0, 0}, {1, 0, 0}, 0.07f, 0.3f, paint(r.drum))
        .box({0.17f, 0.12f, 0}, {0.02f, 0.24f, 0.02f}, paint(Swatch::metal))
        .box({0.085f, 0.24f, 0}, {0.19f, 0.02f, 0.02f}, paint(Swatch::metal))
        .cylinder({0, 0.38f, 0}, {0, 1, 0}, 0.025f, 0.26f, paint(r.handle), 10)
        .build();
}

// Tile icons, 128 x 128 -----------------------------------------------------------------------

Rgba darker(Rgba c) {
    // The products are computed as int, so they cannot overflow a byte: 250 becomes 750 / 4 = 187.
    // Alpha is kept.
    return {uint8_t(c.r * 3 / 4), uint8_t(c.g * 3 / 4), uint8_t(c.b * 3 / 4), c.a};
}

Canvas seeker_icon(const SeekerLook& look) {
    Canvas c(128, 128);
    const Rgba uniform = swatch_color(look.uniform), skin = swatch_color(Swatch::skin);
    // Sizes are half extents, with y upwards: {34, 30} round (64, 30) covers x 30 to 98 and y 0 to
    // 60. ModelBuilder's boxes take full sizes instead, so numbers cannot be carried over from the
    // mesh. Later fills cover earlier ones, hence body, head, eyes, then headgear.
    c.fill(rounded_box({64, 30}, {34, 30}, 16), outline);
    c.fill(rounded_box({64, 30}, {30, 27}, 14), uniform);
    c.fill(circle({64, 76}, 25), outline);
    c.fill(circle({64, 76}, 22), skin);
    for (float x : {55.f, 73.f}) c.fill(circle({x, 78}, 3.5f), outline);
    switch (look.headgear) {
        case Headgear::cap:
            c.fill(rounded_box({64, 98}, {24, 9}, 5), swatch_color(Swatch::cap));
            c.fill(rounded_box({72, 90}, {20, 3}, 2), outline);
            break;
        case Headgear::ranger_hat:
            c.fill(rounded_box({64, 94}, {42, 5}, 3), swatch_color(Swatch::wood));
            c.fill(rounded_box({64, 106}, {20, 12}, 6), swatch_color(Swatch::wood));
            break;
        case Headgear::headband:
            c.fill(rounded_box({64, 88}, {23, 5}, 2), swatch_color(Swatch::red));
            c.fill(polygon({{86, 88}, {104, 100}, {106, 92}}), swatch_color(Swatch::red));
            break;
        case Headgear::helmet:
            // The box covers y 80 to 120, so the intersection keeps just the upper half of the
            // circle: a dome that leaves the lower face visible.
            c.fill(intersect(circle({64, 80}, 29), rounded_box({64, 100}, {30, 20}, 0)),
                   swatch_color(Swatch::metal));
            c.fill(rounded_box({64, 82}, {22, 3}, 1), outline);
            break;
        case Headgear::crown:
            // A base from x = 40 to 88, then three points at heights 120, 122 and 120 with two
            // notches at 106 between them.
            c.fill(polygon(
                       {{40, 94}, {88, 94}, {92, 120}, {78, 106}, {64, 122}, {50, 106}, {36, 120}}),
                   swatch_color(Swatch::gold));
            break;
        case Headgear::chef_hat:
            c.fill(rounded_box({64, 100}, {18, 10}, 3), swatch_color(Swatch::white));
            c.fill(circle({64, 114}, 17), swatch_color(Swatch::white));
            // The white top has no dark outline, so this thin grey ring is what marks its edge.
            c.fill(ring({64, 114}, 17, 1.5f), swatch_color(Swatch::light_grey));
            break;
    }
    return c;
}

Canvas weapon_icon(const Weapon& w) {
    Canvas c(128, 128);
    const Rgba wood = swatch_color(Swatch::wood), metal = swatch_color(Swatch::metal);
    // Drawn upright, handle at the bottom.
    switch (w.shape) {
        case WeaponShape::baton:
            c.fill(rounded_box({64, 64}, {8, 54}, 7), swatch_color(Swatch::black));
            c.fill(rounded_box({64, 30}, {10, 14}, 4), swatch_color(Swatch::rubber));
            break;
        case WeaponShape::bat:
            // The bat widens from 12 pixels at the bottom to 28 at the top; the darker circle is
            // the knob at its handle end.
            c.fill(polygon({{58, 10}, {70, 10}, {78, 118}, {50, 118}}), wood);
            c.fill(circle({64, 10}, 9), darker(wood));
            break;
        case WeaponShape::hammer:
            c.fill(rounded_box({64, 50}, {7, 44}, 5), wood);
            c.fill(rounded_box({64, 100}, {40, 16}, 4), metal);
            break;
        case WeaponShape::sword:
            // The sides run straight up to 108 and close in a point at 122. The guard is drawn
            // afterwards and covers the blade's square lower end at 40.
            c.fill(polygon({{56, 40}, {72, 40}, {72, 108}, {64, 122}, {56, 108}}),
                   swatch_color(Swatch::light_grey));
            c.fill(rounded_box({64, 38}, {26, 5}, 3), swatch_color(Swatch::gold));
            c.fill(rounded_box({64, 20}, {6, 16}, 4), wood);
            break;
        case WeaponShape::pan:
            c.fill(rounded_box({64, 28}, {6, 26}, 4), swatch_color(Swatch::black));
            // The disc reaches down to y = 48 and covers the handle's top at 54. The inner disc is
            // 6 pixels smaller, which leaves a black rim.
            c.fill(circle({64, 84}, 36), swatch_color(Swatch::black));
            c.fill(circle({64, 84}, 30), swatch_color(Swatch::rubber));
            break;
        case WeaponShape::axe:
            c.fill(rounded_box({56, 62}, {6, 56}, 4), wood);
            // The blade's straight side at x = 60 lies within the handle, which covers 50 to 62,
            // so the two join.
            c.fill(polygon({{60, 78}, {104, 64}, {108, 112}, {60, 104}}), metal);
            break;
    }
    return c;
}

// The roller picture: the drum in its colour, the handle drawn by roller_handle.
Canvas roller_handle(const Roller& r) {
    Canvas c(128, 128);
    // The frame is one bent strip, 6 pixels wide where it is upright, from the drum's side at x =
    // 114 down to the middle. Its lower end at y = 50 is hidden by the grip, which reaches 54 and
    // is drawn next.
    c.fill(
        polygon(
            {{114, 96}, {120, 96}, {120, 64}, {70, 56}, {70, 50}, {64, 50}, {64, 62}, {114, 70}}),
        outline);
    c.fill(rounded_box({67, 28}, {9, 26}, 8), outline);  // the grip
    c.fill(rounded_box({67, 28}, {5, 22}, 5), swatch_color(r.handle));
    return c;
}

Canvas roller_icon(const Roller& r) {
    // Built on the same picture that add_store also writes alone as the handle file, so a change
    // there shows in both. The drum's right edge at x = 114 touches the frame.
    Canvas c = roller_handle(r);
    c.fill(rounded_box({64, 96}, {50, 20}, 12), outline);
    c.fill(rounded_box({64, 96}, {45, 15}, 10), swatch_color(r.drum));
    return c;
}

// A character look from the front, to scale: 1 m is 58 pixels, feet at the bottom.
Canvas look_icon(const CharacterLook& look) {
    Canvas c(128, 128);
    const float px = 58, floor = 8, x = 64;
    // Heights stack from the floor up. The head's centre is 0.8 of its radius above the torso, so
    // it sinks in by a fifth of the radius and no gap shows at the neck.
    const float torso_bottom = floor + look.leg_height * px;
    const float torso_top = torso_bottom + look.torso_height * px;
    const float head = torso_top + look.head_radius * px * 0.8f;
    // Limbs come before the torso so that it covers their inner edges. Arms hang from the torso's
    // top, each centred one arm radius outside its side.
    for (float side : {-1.f, 1.f}) {
        const glm::vec2 leg{x + side * look.torso_radius * px * 0.5f,
                            floor + look.leg_height * px / 2};
        c.fill(rounded_box(leg, {look.leg_radius * px + 2, look.leg_height * px / 2 + 2}, 6),
               outline);
        c.fill(rounded_box(leg, {look.leg_radius * px, look.leg_height * px / 2}, 5), look.legs);
        const glm::vec2 arm{x + side * (look.torso_radius * px + look.arm_radius * px),
                            torso_top - look.arm_length * px / 2};
        c.fill(rounded_box(arm, {look.arm_radius * px + 2, look.arm_length * px / 2 + 2}, 6),
               outline);
        c.fill(rounded_box(arm, {look.arm_radius * px, look.arm_length * px / 2}, 5), look.body);
    }
    const glm::vec2 torso{x, (torso_bottom + torso_top) / 2};
    // The torso is drawn taller than measured by 0.3 of its radius at either end, which makes it
    // overlap the legs and reach up into the head.
    const glm::vec2 half{look.torso_radius * px,
                         (torso_top - torso_bottom) / 2 + look.torso_radius * px * 0.3f};
    c.fill(rounded_box(torso, half + glm::vec2(2), half.x), outline);
    c.fill(rounded_box(torso, half, half.x - 2), look.body);
    c.fill(circle({x, head}, look.head_radius * px + 2), outline);
    c.fill(circle({x, head}, look.head_radius * px), look.body);
    for (float side : {-1.f, 1.f}) {
        // The eyes' spacing follows the head's radius, but their sizes are fixed in pixels, so
        // they stay readable on a small head.
        c.fill(circle({x + side * look.head_radius * px * 0.4f, head + 2}, 4.5f), look.eye_white);
        c.fill(circle({x + side * look.head_radius * px * 0.4f, head + 2}, 2.2f), look.pupil);
    }
    return c;
}

// The store's selected tab, in the interface's blue.
Canvas tab() {
    Canvas c(128, 64);
    // Leaves a margin of 2 pixels on each side: x 2 to 126, y 2 to 62. The colour is written out
    // here, so changing the palette's blue does not change the tab.
    c.fill(rounded_box({64, 32}, {62, 30}, 14), {52, 120, 230});
    return c;
}

// Gifts, 256 x 256: a wrapped box with a bow, each in its own paper and ribbon.
struct GiftColors {
    Rgba paper, ribbon;
};
// The row number becomes the file number, gift_0 to gift_7, so reordering rows changes which
// picture a number shows.
const GiftColors gift_colors[] = {
    {{236, 72, 153}, {255, 214, 60}}, {{52, 120, 230}, {250, 250, 250}},
    {{39, 174, 96}, {220, 50, 50}},   {{142, 68, 173}, {255, 214, 60}},
    {{243, 156, 18}, {52, 120, 230}}, {{220, 50, 50}, {250, 250, 250}},
    {{26, 188, 156}, {142, 68, 173}}, {{34, 34, 34}, {250, 196, 40}},
};

Canvas gift(const GiftColors& g) {
    Canvas c(256, 256);
    c.fill(rounded_box({128, 96}, {92, 84}, 10), shadow, 6);
    c.fill(rounded_box({128, 92}, {86, 80}, 8), g.paper);
    c.fill(rounded_box({128, 176}, {100, 20}, 8), darker(g.paper));  // the lid
    // Drawn after the box and the lid, because the upright ribbon crosses both, from y = 10 to
    // 210; the bow then hides its upper end.
    c.fill(rounded_box({128, 110}, {16, 100}, 2), g.ribbon);
    c.fill(rounded_box({128, 176}, {100, 8}, 2), g.ribbon);
    c.fill(ellipse({100, 214}, {30, 18}), g.ribbon);  // the bow
    c.fill(ellipse({156, 214}, {30, 18}), g.ribbon);
    // The loops meet around x = 128, and the darker knot goes on last to cover the place where
    // they overlap.
    c.fill(circle({128, 206}, 14), darker(g.ribbon));
    return c;
}

// Soft rays from the middle, white for tinting.
Canvas rays() {
    Canvas c(256, 256);
    const int count = 12;
    for (int i = 0; i < count; ++i) {
        // Rays are 30 degrees apart, and `w` is half a ray's angle in radians, so each is about 14
        // degrees wide with a slightly wider gap. The triangles are 180 long, well past the circle
        // of 124, which therefore gives them round ends.
        const float a = float(i) * 6.2831853f / count, w = 0.12f;
        const glm::vec2 mid{128, 128};
        // Ending inside the picture's circle, so no ray is cut square by its edge.
        c.fill(intersect(polygon({mid, mid + 180.f * glm::vec2(std::cos(a - w), std::sin(a - w)),
                                  mid + 180.f * glm::vec2(std::cos(a + w), std::sin(a + w))}),
                         circle(mid, 124)),
               {255, 255, 255, 90}, 3);
    }
    return c;
}
}  // namespace

// An item's mesh and icon share the stem in its table row. The materials written here name the
// palette texture, but the picture itself comes from add_props, so the store's meshes need that
// section as well.
void add_store(ContentSet& out) {
    for (const SeekerLook& look : seeker_looks) {
        out.add_obj(std::string("meshes/") + look.file + ".obj", *seeker(look));
        out.add_png(std::string("textures/ui/store/") + look.file + ".png",
                    seeker_icon(look).texture());
    }
    // One material serves all six seekers, since their colours come from where each part samples
    // the palette. Weapons and rollers share one in the same way.
    out.add_material("materials/seeker.json",
                     {"Seeker", {255, 255, 255}, prop_palette, "outline", {16, 16, 24}, 0.025f});
    for (const Weapon& w : weapons) {
        out.add_obj(std::string("meshes/") + w.file + ".obj", *weapon(w));
        out.add_png(std::string("textures/ui/store/") + w.file + ".png", weapon_icon(w).texture());
    }
    out.add_material("materials/weapon.json", {"weapon", {255, 255, 255}, prop_palette});
    for (const Roller& r : rollers) {
        out.add_obj(std::string("meshes/") + r.file + ".obj", *roller(r));
        out.add_png(std::string("textures/ui/store/") + r.file + ".png", roller_icon(r).texture());
        // The handle alone, besides the full icon: the painting screen uses it without the drum.
        out.add_png(std::string("textures/ui/store/") + r.file + "_handle.png",
                    roller_handle(r).texture());
    }
    out.add_material("materials/roller.json", {"roller", {255, 255, 255}, prop_palette});
    for (size_t i = 0; i < std::size(gift_colors); ++i)
        out.add_png("textures/ui/gifts/gift_" + std::to_string(i) + ".png",
                    gift(gift_colors[i]).texture());
    out.add_png("textures/ui/rays.png", rays().texture());
    // The file is named after the look, so names must be unique in character_looks, or two icons
    // would claim one path.
    for (const CharacterLook& look : character_looks())
        out.add_png("textures/ui/store/look_" + look.name + ".png", look_icon(look).texture());
    out.add_png("textures/ui/store/tab.png", tab().texture());
}

}  // namespace contentgen
