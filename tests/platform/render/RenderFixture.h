/*
 * Gives each render test a fresh engine and an empty folder, and takes both down afterwards. SetUp
 * must run before the accessors are used, since they dereference what it fills in.
 */
#pragma once
// An engine with the render room installed, a content folder of its own for asset files, and
// helpers to place objects.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderWorld.h"

namespace bi {

class RenderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Suite and test name together keep tests from sharing files. Removing the folder first
        // clears what an interrupted run may have left.
        root_ = std::filesystem::path(::testing::TempDir()) /
                ("render_" +
                 std::string(
                     ::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        EngineOptions options;
        options.content_root = root_;
        options.echo_log = false;
        engine_ = std::make_unique<Engine>(options);
        world_ = &install_render(*engine_);
    }
    void TearDown() override {
        // The engine goes before its content folder, so it never runs without it; engine(),
        // scene() and world() must not be used after this.
        engine_.reset();
        std::filesystem::remove_all(root_);
    }

    Engine& engine() { return *engine_; }
    RenderWorld& world() { return *world_; }
    Scene& scene() { return engine_->scene(); }

    GameObject& object(const std::string& name, glm::vec3 position = glm::vec3(0),
                       GameObject* parent = nullptr) {
        GameObject& o = scene().create(name, parent);
        o.transform().set_position(position);
        return o;
    }
    // The path is relative to the content root and may name new subfolders. The stream is a
    // temporary, so the file is closed before this returns and can be loaded at once.
    void write(const std::string& path, const std::string& text) {
        const auto file = root_ / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    std::filesystem::path root_;
    std::unique_ptr<Engine> engine_;
    RenderWorld* world_ = nullptr;
};

}  // namespace bi
