// The generated content: the committed files are exactly what the generator makes, and they are
// fit for play: masks in the character atlas, judged pixels the player can paint, every spot's
// pattern reachable with the level's buckets and different from the others, and meshes,
// materials and sounds that the engine reads back.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include <unistd.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/AssetCache.h"
#include "platform/paint/PositionMap.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Png.h"
#include "tools/contentgen/CharacterLook.h"
#include "tools/contentgen/Generator.h"
#include "tools/contentgen/SpotKind.h"

namespace contentgen {
namespace {

namespace fs = std::filesystem;

// Checks the committed content from two sides: one test generates everything again into a
// temporary folder and compares it with the files under the content root, and the others load the
// committed files through the engine's own readers. The mask tests imitate play: a template is
// turned into a mask for a colour set, a skin is painted by some rule, and match_ratio compares
// the two where the checker says so. A result above 0.8 counts as hidden throughout. The textures
// compared in this way share one pixel index, so they must have the same size.
fs::path content_root() {
    const char* root = std::getenv("BLENDIN_CONTENT");
    return root ? fs::path(root) : fs::path("content");
}

// A file that cannot be opened gives an empty result, not an error; it is the caller's comparison
// or parse that then fails.
std::vector<uint8_t> read_bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string read_text(const fs::path& file) {
    // Going through the binary read keeps line endings as they are on disk, which matters where
    // the text is compared with a form prepared from it.
    const auto bytes = read_bytes(file);
    return {bytes.begin(), bytes.end()};
}

// Paths of the files under content/<folder>, relative to content/.
std::set<std::string> files_under(const fs::path& root, const std::string& folder) {
    std::set<std::string> out;
    // The directory iterator would throw on a missing folder; an empty set makes its files show up
    // as differences instead.
    if (!fs::exists(root / folder)) return out;
    // Paths are made relative to the given root and written with forward slashes, so sets taken
    // from two roots can be compared directly.
    for (const auto& entry : fs::recursive_directory_iterator(root / folder))
        if (entry.is_regular_file())
            out.insert(entry.path().lexically_relative(root).generic_string());
    return out;
}

// A failed read is recorded here together with its reason, but the test goes on with a null
// pointer, so callers need to check the result before using it.
std::shared_ptr<bi::Texture2D> texture(const std::string& path) {
    std::string why;
    auto t = bi::read_png_file(content_root() / path, why);
    EXPECT_TRUE(t) << path << ": " << why;
    return t;
}

// Pixels are stored row by row with four bytes each: index 3 covers bytes 12 to 15. The index is y
// * width + x and is not checked against the size.
Rgba pixel(const bi::Texture2D& t, size_t i) {
    const uint8_t* p = &t.rgba()[i * 4];
    return {p[0], p[1], p[2], p[3]};
}

void set_pixel(bi::Texture2D& t, size_t i, Rgba c) {
    uint8_t* p = &t.rgba_mut()[i * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

bool close(Rgba a, Rgba b) {
    // The limit is inclusive: 100 against 125 still matches, 100 against 126 does not. The
    // subtraction is done in int, so a negative difference does not wrap around.
    return std::abs(a.r - b.r) <= 25 && std::abs(a.g - b.g) <= 25 && std::abs(a.b - b.b) <= 25;
}

// The hide judgement as the game makes it: only pixels the checker marks opaque black count; a
// pixel matches when red, green and blue each differ by at most 25/255 (alpha is not compared).
double match_ratio(const bi::Texture2D& reference, const bi::Texture2D& painted,
                   const bi::Texture2D& checker) {
    // The checker's size drives the loop, so both other textures need at least as many pixels,
    // laid out in the same way. With 200 judged pixels, 160 matches give exactly 0.8, which the
    // tests count as not hidden.
    size_t counted = 0, matching = 0;
    for (size_t i = 0; i < size_t(checker.width()) * size_t(checker.height()); ++i) {
        if (pixel(checker, i) != mask_colors::judged) continue;
        ++counted;
        if (close(pixel(reference, i), pixel(painted, i))) ++matching;
    }
    // A checker that judges nothing gives 0, which avoids dividing by zero and can never pass as
    // hidden.
    return counted ? double(matching) / double(counted) : 0;
}

// The double-colour mask the game builds from a template: exact opaque red becomes the primary.
bi::Texture2D double_color_mask(const bi::Texture2D& tmpl, Rgba primary) {
    // Works on a copy, so one template can serve every colour set. A red that is only nearly the
    // marker colour stays as it is.
    bi::Texture2D out = tmpl;
    for (size_t i = 0; i < size_t(out.width()) * size_t(out.height()); ++i)
        if (pixel(out, i) == mask_colors::primary) set_pixel(out, i, primary);
    return out;
}

// The skin with every judged pixel painted by `paint(what the mask asks for there)`.
bi::Texture2D painted(const bi::Texture2D& skin, const bi::Texture2D& mask,
                      const bi::Texture2D& checker, const std::function<Rgba(Rgba)>& paint) {
    // Pixels that are not judged keep the skin's colour. The mask is read at the same index, so
    // `paint` knows the colour wanted at that very pixel.
    bi::Texture2D out = skin;
    for (size_t i = 0; i < size_t(out.width()) * size_t(out.height()); ++i)
        if (pixel(checker, i) == mask_colors::judged) set_pixel(out, i, paint(pixel(mask, i)));
    return out;
}

// The bucket a careful player picks for a pixel: the closest colour the level offers.
Rgba nearest_bucket(const ColorSet& set, Rgba wanted) {
    // The set must offer at least one bucket. The distance is the sum of squared channel
    // differences, at most 3 * 255 * 255 = 195075, so the first bucket always replaces the
    // starting value.
    Rgba best = set.buckets[0];
    int best_distance = INT32_MAX;
    for (Rgba b : set.buckets) {
        const int d = (b.r - wanted.r) * (b.r - wanted.r) + (b.g - wanted.g) * (b.g - wanted.g) +
                      (b.b - wanted.b) * (b.b - wanted.b);
        // The strict comparison keeps the earlier bucket when two are equally near, so the choice
        // depends only on the order of the set.
        if (d < best_distance) best = b, best_distance = d;
    }
    return best;
}

std::string template_path(const CharacterLook& look, SpotKind kind) {
    // The name has to agree with the one the generator writes, since the tests find the committed
    // templates through it.
    return "textures/masks/template_" + look.name + "_" + spot_name(kind) + ".png";
}

TEST(GeneratedContent, ReproducesTheCommittedFilesByteForByte) {
    const fs::path out =
        fs::temp_directory_path() / ("blendin-contentgen-" + std::to_string(::getpid()));
    // Process ids are reused, and files left by an earlier run that broke off would otherwise be
    // taken for newly generated ones.
    fs::remove_all(out);
    std::string why;
    const ContentSet content = generate_content();
    ASSERT_TRUE(content.write(out, why)) << why;

    std::vector<std::string> differing;
    // Adds up the newly generated files only, so stale committed files do not count towards the
    // size limit at the end.
    size_t total = 0;
    for (const char* folder : generated_folders) {
        // The sets are compared in both directions: the first loop finds new and changed files,
        // the second finds committed files the generator has stopped making.
        const auto made = files_under(out, folder), committed = files_under(content_root(), folder);
        for (const std::string& f : made) {
            total += fs::file_size(out / f);
            if (!committed.count(f))
                differing.push_back(f + " (not committed)");
            else if (read_bytes(out / f) != read_bytes(content_root() / f))
                differing.push_back(f + " (differs)");
        }
        for (const std::string& f : committed)
            if (!made.count(f)) differing.push_back(f + " (committed, no longer made)");
    }
    // The folder can go before the result is checked, because the list holds path strings and no
    // longer needs the files.
    fs::remove_all(out);
    std::string list;
    for (const auto& d : differing) list += "\n  " + d;
    EXPECT_TRUE(differing.empty()) << "run tools/make-content; these differ:" << list;
    // 3.1 MB in 2026-12, 0.7 MB of it the meshes' prepared forms.
    EXPECT_LT(total, size_t(4) << 20) << "the generated content should stay small";
}

TEST(CharacterMasks, CheckerJudgesOnlyPaintableTexelsInsideTheDeclaredRegions) {
    for (const CharacterLook& look : character_looks()) {
        SCOPED_TRACE(look.name);
        const auto checker = texture("textures/masks/checker_" + look.name + ".png");
        ASSERT_TRUE(checker);
        ASSERT_EQ(checker->width(), layout::size);
        ASSERT_EQ(checker->height(), layout::size);

        std::string why;
        const auto mesh = bi::Mesh::parse_obj(
            read_text(content_root() / ("meshes/character_" + look.name + ".obj")), why);
        ASSERT_TRUE(mesh) << why;
        bi::PositionMap map;
        // The map ties each texel to the place on the body that its triangles cover; at() yields
        // nothing for a texel that no triangle reaches, which is what makes it unpaintable.
        ASSERT_TRUE(map.build(*mesh, layout::size, layout::size, why)) << why;

        size_t outside = 0, unpaintable = 0;
        // One counter for each region, indexed by the region's enum value, so those values must
        // run from 0 without gaps.
        std::array<size_t, layout::regions.size()> judged{};
        for (int y = 0; y < layout::size; ++y)
            for (int x = 0; x < layout::size; ++x) {
                if (pixel(*checker, size_t(y) * layout::size + size_t(x)) != mask_colors::judged)
                    continue;
                const auto region = layout::region_at(x, y);
                // The order matters: the region is dereferenced only once it is known to exist.
                // Being inside a region is not enough, as the texel must also lie in that region's
                // smaller judged rectangle.
                if (!region || !layout::judged_rect(*region).contains(x, y))
                    ++outside;
                else
                    ++judged[size_t(*region)];
                // Counted independently of the check above, so one bad texel can appear in both
                // totals.
                if (!map.at(x, y)) ++unpaintable;
            }
        EXPECT_EQ(outside, 0u) << "judged pixels outside the regions' judged rectangles";
        EXPECT_EQ(unpaintable, 0u) << "judged pixels no triangle of the body covers";
        for (const RegionInfo& r : layout::regions) {
            const TexelRect inner = layout::judged_rect(r.region);
            // Without this a nearly empty checker would pass, having no texel in the wrong place.
            // For a judged rectangle of 10 by 20, more than 120 texels must be judged.
            EXPECT_GT(double(judged[size_t(r.region)]), 0.6 * inner.w * inner.h)
                << r.name << " is mostly left out";
        }
    }
}

TEST(CharacterMasks, APlayerPaintingWithTheLevelBucketsHidesInEverySpotAndOnlyThen) {
    // Goes through every file in the folder, so a new mask of another size is caught here, before
    // the loops below use one index for several textures.
    for (const fs::path& file : fs::directory_iterator(content_root() / "textures/masks")) {
        const auto t = texture(file.lexically_relative(content_root()).generic_string());
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->width() == 256 && t->height() == 256) << file;
    }
    for (const CharacterLook& look : character_looks()) {
        const auto checker = texture("textures/masks/checker_" + look.name + ".png");
        const auto skin = texture("textures/characters/" + look.name + ".png");
        ASSERT_TRUE(checker && skin);
        for (SpotKind kind : spot_kinds) {
            SCOPED_TRACE(look.name + " in a " + spot_name(kind));
            const auto tmpl = texture(template_path(look, kind));
            ASSERT_TRUE(tmpl);
            size_t stray_red = 0;
            // Each comparison adds 0 or 1. The marker red is replaced by the set's primary colour
            // wherever it occurs, so it has to stay within the judged pixels.
            for (size_t i = 0; i < size_t(layout::size) * layout::size; ++i)
                stray_red += pixel(*tmpl, i) == mask_colors::primary &&
                             pixel(*checker, i) != mask_colors::judged;
            EXPECT_EQ(stray_red, 0u) << "red the judgement never looks at";

            for (const ColorSet& set : color_sets()) {
                SCOPED_TRACE(set.name);
                const bi::Texture2D mask = double_color_mask(*tmpl, set.primary());
                // Makes a painter that ignores what the mask asks for and uses one colour
                // everywhere. The colour is captured by value, so the painter stays valid after
                // this call returns.
                auto one_bucket = [](Rgba c) { return [c](Rgba) { return c; }; };
                EXPECT_GT(match_ratio(mask,
                                      painted(*skin, mask, *checker,
                                              [&](Rgba want) { return nearest_bucket(set, want); }),
                                      *checker),
                          0.8);
                // The bare skin must not already be close enough to the mask, or the player would
                // be hidden without doing anything.
                EXPECT_LE(match_ratio(mask, *skin, *checker), 0.8) << "hidden before any painting";
                // One colour alone must not win, here the primary and below it the second one. If
                // the primary filled 85% of the judged pixels, painting everything with it would
                // give at least 0.85 and the pattern would not matter.
                EXPECT_LE(
                    match_ratio(mask, painted(*skin, mask, *checker, one_bucket(set.primary())),
                                *checker),
                    0.8);
                EXPECT_LE(match_ratio(
                              mask, painted(*skin, mask, *checker, one_bucket(mask_colors::second)),
                              *checker),
                          0.8);
            }
        }
    }
}

TEST(CharacterMasks, EachSpotAsksForItsOwnPattern) {
    const ColorSet set = color_sets()[0];
    for (const CharacterLook& look : character_looks()) {
        const auto checker = texture("textures/masks/checker_" + look.name + ".png");
        const auto skin = texture("textures/characters/" + look.name + ".png");
        ASSERT_TRUE(checker && skin);
        // Filled in the order of spot_kinds, so an index into this list also names the spot in the
        // failure messages.
        std::vector<bi::Texture2D> masks;
        for (SpotKind kind : spot_kinds)
            masks.push_back(double_color_mask(*texture(template_path(look, kind)), set.primary()));
        for (size_t a = 0; a < masks.size(); ++a) {
            // Paints exactly what the mask asks for, the best disguise possible for spot a. If
            // even this does not reach the limit in spot b, the two patterns are far enough apart.
            const bi::Texture2D dressed =
                painted(*skin, masks[a], *checker, [](Rgba want) { return want; });
            for (size_t b = 0; b < masks.size(); ++b) {
                // A skin dressed for a spot matches that spot's own mask completely, so this pair
                // would always fail the check.
                if (a == b) continue;
                EXPECT_LE(match_ratio(masks[b], dressed, *checker), 0.8)
                    << look.name << " dressed for a " << spot_name(spot_kinds[a]) << " hides in a "
                    << spot_name(spot_kinds[b]);
            }
        }
    }
}

TEST(SingleColorMasks, CoverEveryJudgedPixelOfEveryLookInTheSetsColor) {
    for (const ColorSet& set : color_sets()) {
        SCOPED_TRACE(set.name);
        const auto mask = texture("textures/masks/single_" + set.name + ".png");
        ASSERT_TRUE(mask);
        for (const CharacterLook& look : character_looks()) {
            const auto checker = texture("textures/masks/checker_" + look.name + ".png");
            const auto skin = texture("textures/characters/" + look.name + ".png");
            ASSERT_TRUE(checker && skin);
            size_t off_color = 0;
            // Compares for exact equality, which is stricter than the tolerance of 25 used in the
            // match below.
            for (size_t i = 0; i < size_t(layout::size) * layout::size; ++i)
                off_color +=
                    pixel(*checker, i) == mask_colors::judged && pixel(*mask, i) != set.single();
            EXPECT_EQ(off_color, 0u) << look.name;
            EXPECT_GT(
                match_ratio(*mask,
                            painted(*skin, *mask, *checker, [&](Rgba) { return set.single(); }),
                            *checker),
                0.8);
            // A look whose own colours come too near the set's single colour would be hidden from
            // the start.
            EXPECT_LE(match_ratio(*mask, *skin, *checker), 0.8)
                << look.name << " hidden before any painting";
        }
    }
}

TEST(Meshes, ReadBackWithUvsAtTheirSize) {
    struct Case {
        std::string name;
        float smallest, largest;  // the range of the largest extent, metres
    };
    std::vector<Case> cases = {{"seeker", 2, 2.6f},           {"floor_tile", 3.9f, 4.1f},
                               {"wall_straight", 3.9f, 4.1f}, {"wall_half", 2.9f, 3.1f},
                               {"wall_pillar", 3.1f, 3.3f},   {"coin", 0.5f, 0.7f},
                               {"paint_bucket", 0.4f, 0.6f},  {"roller", 0.4f, 0.6f},
                               {"spray_can", 0.25f, 0.35f},   {"sky_dome", 299, 301}};
    for (const CharacterLook& look : character_looks())
        cases.push_back({"character_" + look.name, 1.5f, 2});
    // The store's seeker looks (hats included), weapons and rollers.
    for (const char* look : {"ranger", "ninja", "knight", "king", "chef"})
        cases.push_back({std::string("seeker_") + look, 2, 2.8f});
    for (const char* weapon : {"baton", "bat", "hammer", "sword", "pan", "axe"})
        cases.push_back({std::string("weapon_") + weapon, 0.5f, 0.9f});
    for (const char* roller : {"sunny", "ocean", "forest", "night", "royal"})
        cases.push_back({std::string("roller_") + roller, 0.4f, 0.6f});
    for (SpotKind kind : spot_kinds)
        cases.push_back({std::string("spot_") + spot_name(kind), 0.8f, 3.3f});
    // Has to come after all the cases are added. It ties the table to the folder: a new mesh needs
    // a case here, and each case stands for two files, the .obj and the .mesh.
    EXPECT_EQ(files_under(content_root(), "meshes").size(), 2 * cases.size())
        << "a mesh without a case here (each OBJ has its prepared form beside it)";

    for (const Case& c : cases) {
        std::string why;
        const std::string text = read_text(content_root() / ("meshes/" + c.name + ".obj"));
        const auto mesh = bi::Mesh::parse_obj(text, why);
        ASSERT_TRUE(mesh) << c.name << ": " << why;
        // The OBJ text goes in as well, so that a prepared form made from another version of the
        // mesh can be refused instead of being used unnoticed.
        const auto prepared = bi::Mesh::from_prepared_form(
            read_text(content_root() / ("meshes/" + c.name + ".mesh")), text);
        ASSERT_TRUE(prepared) << c.name << ": the prepared form is not the OBJ's";
        // Exact equality is intended: loading the prepared form must give the very same data as
        // parsing the OBJ, with no rounding in between.
        EXPECT_EQ(prepared->vertices, mesh->vertices) << c.name;
        EXPECT_EQ(prepared->normals, mesh->normals) << c.name;
        EXPECT_EQ(prepared->uvs, mesh->uvs) << c.name;
        EXPECT_EQ(prepared->indices, mesh->indices) << c.name;
        // Texture coordinates and positions are parallel arrays, so one index has to be valid in
        // both.
        EXPECT_EQ(mesh->uvs.size(), mesh->vertices.size()) << c.name;
        // The longest side of the bounding box shows a wrong scale: a coin made ten times too
        // large would measure about 6, far outside 0.5 to 0.7.
        const glm::vec3 size = mesh->bounds().size();
        const float largest = std::max({size.x, size.y, size.z});
        EXPECT_GE(largest, c.smallest) << c.name;
        EXPECT_LE(largest, c.largest) << c.name;
    }
}

TEST(Materials, ReadBackWithTheirTextures) {
    bi::AssetCache assets(content_root());
    // Materials fetch their textures through this cache, so the loader must be registered before
    // the first one is parsed.
    assets.set_loader<bi::Texture2D>(
        [](const fs::path& file, std::string& why) { return bi::read_png_file(file, why); });
    const auto files = files_under(content_root(), "materials");
    // With no files the loop below would check nothing and the test would pass.
    EXPECT_FALSE(files.empty());
    for (const std::string& path : files) {
        const std::string text = read_text(content_root() / path);
        std::string why;
        const auto material = bi::Material::parse(text, assets, why);
        ASSERT_TRUE(material) << path << ": " << why;
        // Holds in both directions: a named texture must be loaded, and a null one must stay null.
        // The search expects exactly one space after the colon, so it depends on how the generator
        // formats the file.
        EXPECT_EQ(material->main_texture != nullptr,
                  text.find("\"mainTexture\": null") == std::string::npos)
            << path;
    }
}

TEST(Sounds, AreMonoPcmAt22050HzWithoutClicks) {
    const auto files = files_under(content_root(), "sounds");
    // An exact number, so adding or removing a sound means changing it here.
    EXPECT_EQ(files.size(), 9u);
    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        // The music plays for as long as the game does, quietly under the effects.
        const bool music = path.find("music") != std::string::npos;
        std::string why;
        const auto clip = bi::AudioClip::from_wav(read_bytes(content_root() / path), path, why);
        ASSERT_TRUE(clip) << why;
        EXPECT_EQ(clip->channels(), 1);
        EXPECT_EQ(clip->sample_rate(), 22050);
        EXPECT_GT(clip->length(), 0.05);
        EXPECT_LT(clip->length(), music ? 10.0 : 2.0);
        const auto& s = clip->samples();
        int peak = 0, largest_step = 0;
        // Samples are widened to int before abs, since the lowest 16-bit value, -32768, has no
        // positive counterpart in 16 bits. The first sample has no predecessor, so steps are
        // measured from the second one on.
        for (size_t i = 0; i < s.size(); ++i) {
            peak = std::max(peak, std::abs(int(s[i])));
            if (i) largest_step = std::max(largest_step, std::abs(int(s[i]) - int(s[i - 1])));
        }
        // The limits are 10922 for music and 16383 for effects, a third and a half of full scale.
        EXPECT_GT(peak, music ? 32767 / 3 : 32767 / 2) << "too quiet";
        if (path.find("loop") != std::string::npos) {
            // On repeat the last sample is followed by the first, so that jump may be no larger
            // than the largest one inside the clip. With a largest step of 900, an end at 400 and
            // a start at -300 make a jump of 700, which passes.
            EXPECT_LE(std::abs(int(s.back()) - int(s.front())), largest_step)
                << "the loop clicks where it repeats";
        } else {
            // A sound played once begins and ends in silence, so its outer samples must lie within
            // about 1% of full scale (330 of 32767).
            EXPECT_LT(std::abs(int(s.front())), 330) << "starts with a click";
            EXPECT_LT(std::abs(int(s.back())), 330) << "ends with a click";
        }
    }
}

}  // namespace
}  // namespace contentgen
