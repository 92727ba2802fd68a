/*
 * Writes small PNG, OBJ and JSON files below the fixture's root, loads them through the engine's
 * asset cache or the scene loader, and checks both the resulting objects and the text of each
 * refusal. Equal pointers are how the tests prove that two references to one file share a single
 * loaded asset. Mesh parsing and the prepared mesh form are also tested directly on strings,
 * without the cache. The files a test needs must be written before the load that names them.
 */
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffScreenIndicatorTarget.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Png.h"
#include "platform/render/VirtualCamera.h"
#include "platform/scene/SceneLoader.h"
#include "tests/platform/render/RenderFixture.h"

namespace bi {
namespace {

class RenderAssets : public RenderFixture {
protected:
    // The path is relative to the root, the same form the asset cache takes, and missing parent
    // folders are created first. Every pixel is opaque red, so a test can check any pixel of the
    // loaded texture. A failed ASSERT here returns from this helper only, and the calling test
    // goes on.
    void write_png(const std::string& path, int width, int height) {
        Texture2D t(width, height);
        t.fill({1, 0, 0, 1});
        std::filesystem::create_directories((root_ / path).parent_path());
        std::string why;
        ASSERT_TRUE(write_png_file(t, root_ / path, why)) << why;
    }
    // Expects the load to give null and returns the reason it left behind. The template argument
    // picks the asset type, so one path could be tried as a mesh, material or texture.
    template <class T>
    std::string failure(const std::string& path) {
        std::string why;
        EXPECT_EQ(engine().assets().load<T>(path, why), nullptr) << path;
        return why;
    }
};

// One scene file reaches every kind of reference: primitives, mesh files, materials, a texture
// named both by a material and directly by a component, and objects named by other objects.
TEST_F(RenderAssets, SceneFilesNameMeshesMaterialsAndTexturesForRenderComponents) {
    write_png("textures/stripes.png", 8, 4);
    // The last two hex digits of the colour are alpha, while the three-number outline colour
    // leaves alpha out. Both notations are checked below.
    write("materials/red.json", R"({ "color": "#FF000080", "mainTexture": "textures/stripes.png",
                                     "shader": "outline", "outlineColor": [1, 1, 0], "outlineWidth": 0.1 })");
    write("meshes/tri.obj", "# a triangle\no tri\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    write("level.json", R"({ "objects": [
        { "name": "Player", "position": [1, 0, 2], "components": [
            { "type": "MeshFilter", "mesh": "primitive:capsule" },
            { "type": "MeshRenderer", "material": "materials/red.json" },
            { "type": "OffScreenIndicatorTarget", "color": "#00FF00", "icon": "textures/stripes.png" } ] },
        { "name": "Rock", "components": [
            { "type": "MeshFilter", "mesh": "meshes/tri.obj" },
            { "type": "MeshRenderer", "material": "materials/red.json", "castShadows": false } ] },
        { "name": "Main Camera", "tag": "MainCamera", "components": [
            { "type": "Camera", "fieldOfView": 40, "orthographic": false, "cullingMask": -1,
              "clearColor": "#102030", "nearClipPlane": 0.1, "farClipPlane": 300, "depth": 1 },
            { "type": "CameraBrain", "blendTime": 1.5 } ] },
        { "name": "RunCam", "components": [
            { "type": "VirtualCamera", "priority": 12, "follow": "Player", "lookAt": "Player",
              "followOffset": [0, 20, -8] } ] },
        { "name": "Splash", "components": [
            { "type": "ParticleEffect", "startColor": [0, 0, 1, 1], "looping": false, "burstCount": 4,
              "playOnAwake": false } ] } ] })");

    std::string why;
    // Loading has to succeed before anything else is looked at, because the lookups below
    // dereference their results without a null check.
    ASSERT_TRUE(SceneLoader::load(engine(), "level.json", why)) << why;
    GameObject* player = scene().find("Player");
    GameObject* rock = scene().find("Rock");
    auto* player_renderer = player->get_component<MeshRenderer>();
    const Material& red = *player_renderer->shared_material;
    EXPECT_EQ(red.name, "red");
    // Hex 80 is 128, so alpha comes out as 128 / 255, about 0.502.
    EXPECT_EQ(red.color, Color(1, 0, 0, 128 / 255.f));
    EXPECT_EQ(red.shader, ShaderKind::outline);
    // An array of three numbers gets alpha 1.
    EXPECT_EQ(red.outline_color, Color(1, 1, 0, 1));
    EXPECT_FLOAT_EQ(red.outline_width, 0.1f);
    ASSERT_TRUE(red.main_texture);
    EXPECT_EQ(red.main_texture->width(), 8);
    // Pixel (7, 3) is the far corner of the 8 by 4 picture, so this also shows that the whole
    // image was read.
    EXPECT_EQ(red.main_texture->get_pixel(7, 3), Color(1, 0, 0, 1));
    // Compares pointers, not contents: Player and Rock name the same material file and must
    // receive the same object.
    EXPECT_EQ(rock->get_component<MeshRenderer>()->shared_material,
              player_renderer->shared_material)
        << "one material file, one shared material";
    EXPECT_EQ(player->get_component<OffScreenIndicatorTarget>()->icon, red.main_texture)
        << "one texture file, one texture";

    EXPECT_EQ(player->get_component<MeshFilter>()->mesh->name, "Capsule");
    EXPECT_EQ(rock->get_component<MeshFilter>()->mesh->triangle_count(), 1u);
    EXPECT_EQ(rock->get_component<MeshFilter>()->mesh->name, "tri");

    auto* camera = scene().find("Main Camera")->get_component<Camera>();
    EXPECT_EQ(Camera::main(engine()), camera);
    EXPECT_FLOAT_EQ(camera->field_of_view, 40);
    // The file gives -1, whose bits are all set, which is the mask that draws all layers.
    EXPECT_EQ(camera->culling_mask, Camera::all_layers);
    EXPECT_EQ(camera->clear_color, Color(0x10 / 255.f, 0x20 / 255.f, 0x30 / 255.f, 1));
    auto* run = scene().find("RunCam")->get_component<VirtualCamera>();
    // The scene names its target as the string "Player"; after loading, it must resolve to that
    // very object.
    EXPECT_EQ(run->follow.get(), player);
    EXPECT_EQ(run->look_at.get(), player);
    EXPECT_EQ(world().active_virtual_camera(), run);

    // The virtual camera's shot reaches the real camera only when the engine steps.
    engine().step(0.02f);
    // Player stands at (1, 0, 2) and the follow offset is (0, 20, -8), which gives (1, 20, -6). A
    // step of 0.02 is far shorter than the blend time of 1.5, so the first shot is taken at once
    // instead of being blended in.
    EXPECT_EQ(camera->transform().position(), glm::vec3(1, 20, -6)) << "the brain took the shot";
    auto* splash = scene().find("Splash")->get_component<ParticleEffect>();
    EXPECT_FALSE(splash->is_playing());
    splash->play();
    // The burst of 4 is there as soon as play() returns, with no further step. ASSERT is used
    // because the next line reads element 0.
    ASSERT_EQ(splash->particles().size(), 4u);
    EXPECT_EQ(splash->particles()[0].color, colors::blue);
}

// Sizes are full extents along x, y and z. The plane lies flat with no height, and the quad stands
// upright with no depth.
TEST_F(RenderAssets, PrimitivesHaveTheirUsualSizes) {
    struct Case {
        const char* name;
        glm::vec3 size;
    } cases[] = {{"primitive:cube", {1, 1, 1}},    {"primitive:sphere", {1, 1, 1}},
                 {"primitive:capsule", {1, 2, 1}}, {"primitive:cylinder", {1, 2, 1}},
                 {"primitive:plane", {10, 0, 10}}, {"primitive:quad", {1, 1, 0}}};
    for (const Case& c : cases) {
        std::string why;
        const auto mesh = engine().assets().load<Mesh>(c.name, why);
        ASSERT_TRUE(mesh) << c.name << ": " << why;
        // Measured from the mesh's bounds, so a shape of the right size passes however finely it
        // is divided.
        const glm::vec3 size = mesh->bounds().size();
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(size[k], c.size[k], 1e-3f) << c.name << " axis " << k;
        // A second load of the same name must return the same pointer, so primitives are cached
        // like files.
        EXPECT_EQ(engine().assets().load<Mesh>(c.name, why), mesh) << "shared";
    }
    EXPECT_NE(failure<Mesh>("primitive:cone").find("not found"), std::string::npos);
}

// The text also slips in things the parser must tolerate: statements that carry no geometry, a
// carriage return before a newline, a third texture coordinate and a trailing comment.
TEST(ObjMeshes, FacesFanIntoTrianglesAndCornersAreShared) {
    const char* text =
        "# two quads side by side, written with every corner form\n"
        "mtllib scene.mtl\ng floor\ns off\nusemtl paint\n"
        "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nv 2 0 0\nv 2 0 1\r\n"
        "vt 0 0\nvt 1 0 0\nvt 1 1\nvt 0 1\n"
        "vn 0 1 0\n"
        "f 1/1/1 4/4/1 3/3/1 2/2/1\n"
        "f -5//-1 -4//-1 -1//-1 -2//-1  # negative indices count back\n"
        "f 1 4 3\n";
    std::string why;
    const auto mesh = Mesh::parse_obj(text, why);
    ASSERT_TRUE(mesh) << why;
    // A face of n corners gives n - 2 triangles: 2 + 2 for the quads and 1 for the last face.
    EXPECT_EQ(mesh->triangle_count(), 5u);
    // The second face reuses positions 2 and 3 of the first but has no texture coordinates, and
    // the third has neither those nor normals. No corner matches an earlier one, so the count is 4
    // + 4 + 3 = 11.
    EXPECT_EQ(mesh->vertices.size(), 4u + 4u + 3u)
        << "a corner is shared only with the same v, vt and vn";
    // The fan keeps the first corner in each triangle: corners 0 to 3 become (0, 1, 2) and (0, 2,
    // 3).
    EXPECT_EQ(std::vector<uint32_t>(mesh->indices.begin(), mesh->indices.begin() + 6),
              (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    EXPECT_EQ(mesh->uvs[2], glm::vec2(1, 1));
    // With six positions given, -1 means position 6 and -2 means position 5. They are the third
    // and fourth corners of the second face, hence vertices 6 and 7.
    EXPECT_EQ(mesh->vertices[6], glm::vec3(2, 0, 1)) << "-1 is the latest position";
    EXPECT_EQ(mesh->vertices[7], glm::vec3(2, 0, 0));
    for (const glm::vec3& n : mesh->normals)
        EXPECT_NEAR(n.y, 1, 1e-5f) << "given, or computed for the last face";
}

// Compares floats exactly, since both meshes should come from the same numbers. The name is left
// out, because a mesh loaded by path gets one that a bare parse does not.
void expect_same_mesh(const Mesh& a, const Mesh& b) {
    EXPECT_EQ(a.vertices, b.vertices);
    EXPECT_EQ(a.normals, b.normals);
    EXPECT_EQ(a.uvs, b.uvs);
    EXPECT_EQ(a.indices, b.indices);
}

// The loader takes an OBJ's prepared form only while it was made from that very text; a stale,
// cut or damaged one is passed over and the text parsed, so the mesh is always the text's.
TEST_F(RenderAssets, APreparedMeshIsTakenOnlyWhenItWasMadeFromTheTextBesideIt) {
    // The two texts have equal length and the same vertex and face counts; only two x values
    // differ. Telling them apart therefore takes the content, not the size.
    const std::string quad = "v 0 0 0\nv 1 0 0\nv 1 0 1\nv 0 0 1\nvt 0 0\nf 1/1 2/1 3/1 4/1\n";
    const std::string moved = "v 0 0 0\nv 2 0 0\nv 2 0 1\nv 0 0 1\nvt 0 0\nf 1/1 2/1 3/1 4/1\n";
    std::string why;
    const auto from_text = Mesh::parse_obj(quad, why);
    ASSERT_TRUE(from_text) << why;
    const std::vector<uint8_t> prepared = from_text->prepared_form(quad);
    const std::string bytes(prepared.begin(), prepared.end());

    const auto taken = Mesh::from_prepared_form(bytes, quad);
    ASSERT_TRUE(taken);
    expect_same_mesh(*taken, *from_text);
    // The form ends with the indices. The last one is 3, and changing its low byte makes it 9,
    // while the length and the source text still match.
    std::string bad_index = bytes;
    bad_index[bad_index.size() - 4] = 9;  // the last index past the four vertices
    // In order: a form made from other text, one byte missing, one byte too many, a few characters
    // only, and the bad index. Adding the character '\0' really lengthens the string, which adding
    // the literal "\0" would not.
    for (const auto& [form, text] :
         std::vector<std::pair<std::string, std::string>>{{bytes, moved},
                                                          {bytes.substr(0, bytes.size() - 1), quad},
                                                          {bytes + '\0', quad},
                                                          {"bimesh1", quad},
                                                          {bad_index, quad}})
        EXPECT_FALSE(Mesh::from_prepared_form(form, text));

    // Through the cache: the stale form beside the moved text is not taken.
    write("meshes/quad.obj", moved);
    // Same folder and stem as the OBJ, which is where the loader looks for a prepared form.
    write("meshes/quad.mesh", bytes);
    const auto loaded = engine().assets().load<Mesh>("meshes/quad.obj", why);
    ASSERT_TRUE(loaded) << why;
    expect_same_mesh(*loaded, *Mesh::parse_obj(moved, why));
    // The text has no object statement, so the name comes from the file's stem.
    EXPECT_EQ(loaded->name, "quad");
}

// Each text has one fault, and the whole message is compared. Blank lines count towards the line
// number, and a text without faces is reported without one, as no single line is to blame.
TEST(ObjMeshes, BadTextNamesTheLineAndTheReason) {
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"v 1 2\n", "line 1: expected 3 numbers after \"v\""},
        {"v 1 x 2\n", "line 1: \"x\" is not a number"},
        {"v 0 0 0\nv 1 0 0\nf 1 2\n", "line 3: a face needs at least three corners"},
        {"v 0 0 0\n\nf 1 2 3\n", "line 3: index 2 refers to none of the 1 given"},
        {"v 0 0 0\nf 1 1 0\n", "line 2: bad index \"0\""},
        {"v 0 0 0\nf 1/1/1/1 1 1\n", "line 2: bad corner \"1/1/1/1\""},
        {"v 0 0 0\nf /1 1 1\n", "line 2: bad corner \"/1\""},
        {"v 0 0 0\nl 1 1\n", "line 2: unknown statement \"l\""},
        {"# nothing\nv 0 0 0\n", "no faces"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(Mesh::parse_obj(c.text, why)) << c.text;
        EXPECT_EQ(why, c.error) << c.text;
    }
}

TEST_F(RenderAssets, BadOrMissingFilesAreRefusedWithThePathAndTheReason) {
    write("meshes/bad.obj", "v 0 0 0\nvt 0\n");
    write("materials/unknown.json", R"({ "color": "#FFFFFF", "glow": 2 })");
    write("materials/shader.json", R"({ "shader": "glossy" })");
    write("materials/broken.json", R"({ "color": )");
    write("materials/list.json", R"([1, 2])");
    write("materials/texture.json", R"({ "mainTexture": "textures/none.png" })");
    write("textures/bad.png", "not a picture");

    // Building this table runs the loads, so the files above must already be written. A material
    // that names a missing texture reports its own path, the field and the texture's path, so the
    // chain can be followed.
    struct Case {
        std::string error;
        std::string expected;
    } cases[] = {
        {failure<Mesh>("meshes/none.obj"), "asset \"meshes/none.obj\" not found"},
        {failure<Mesh>("meshes/bad.obj"),
         "meshes/bad.obj: line 2: expected 2 numbers after \"vt\""},
        {failure<Material>("materials/unknown.json"),
         "materials/unknown.json: /glow: unknown field \"glow\""},
        {failure<Material>("materials/shader.json"),
         "materials/shader.json: /shader: unknown value \"glossy\""},
        {failure<Material>("materials/broken.json"), "materials/broken.json: /: not valid JSON"},
        {failure<Material>("materials/list.json"), "materials/list.json: /: expected an object"},
        {failure<Material>("materials/texture.json"),
         "materials/texture.json: /mainTexture: asset \"textures/none.png\" not found"},
        {failure<Texture2D>("textures/bad.png"), "textures/bad.png: not a readable PNG"},
        {failure<Texture2D>("../outside.png"), "leaves the content folder"},
    };
    // Looks for the expected part anywhere in the message, so wording around it may change freely.
    for (const Case& c : cases) EXPECT_NE(c.error.find(c.expected), std::string::npos) << c.error;

    // The fault sits two files deep: the scene names a material whose shader is unknown. The
    // reason must name both files.
    write("level.json", R"({ "objects": [ { "name": "Wall", "components": [
        { "type": "MeshRenderer", "material": "materials/shader.json" } ] } ] })");
    std::string why;
    EXPECT_FALSE(SceneLoader::load(engine(), "level.json", why));
    EXPECT_NE(why.find("level.json"), std::string::npos) << why;
    EXPECT_NE(why.find("materials/shader.json: /shader: unknown value"), std::string::npos) << why;
    EXPECT_EQ(scene().find("Wall"), nullptr) << "nothing of a refused file is kept";
}

}  // namespace
}  // namespace bi
