// The quick reader must never take a text that nlohmann's parser refuses, and whatever it takes
// must come out as the very tree nlohmann's parser builds: the same value types (an unsigned, a
// signed and a floating number are told apart) and the same members.

#include "platform/core/PlainJson.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace bi {
namespace {

constexpr int depth = 64;

// The tree with every value's type beside it, so that 1 and 1.0 differ.
std::string typed(const nlohmann::json& j) {
    std::string out = std::to_string(int(j.type())) + ":";
    if (j.is_structured()) {
        out += j.is_object() ? "{" : "[";
        for (auto it = j.begin(); it != j.end(); ++it)
            out += (j.is_object() ? it.key() + "=" : "") + typed(*it) + ",";
        return out + "}";
    }
    return out + j.dump();
}

// Holds whatever the text: a refusal by nlohmann is a refusal here, a tree taken is its tree.
void expect_as_nlohmann(const std::string& text) {
    nlohmann::json plain;
    const bool taken = parse_plain_json(text, plain, depth);
    const nlohmann::json full = nlohmann::json::parse(text, nullptr, false);
    if (full.is_discarded()) {
        EXPECT_FALSE(taken) << "taken, but nlohmann refuses: " << text;
    } else if (taken) {
        EXPECT_EQ(typed(plain), typed(full)) << text;
    }
}

TEST(PlainJson, TakesOurFormsAsNlohmannReadsThem) {
    for (const char* text : {
             R"({"a": 1, "b": -2, "c": 0.5, "d": -0, "e": 1e3, "f": 2.5E-3, "g": 0})",
             R"([true, false, null, "", [], {}, [[]], {"x": {}}])",
             R"({"name": "Level1", "colors": ["#8E44AD", "#FFFFFF"], "timer": 60})",
             R"("tab\tquote\"slash\/back\\nl\nbs\bff\fcr\r")",
             "\"caf\xC3\xA9 \xE2\x9C\x93 \xF0\x9F\x8E\xA8\"",
             R"({"k": 1, "k": 2})",
             " \r\n\t[ 1 , 2 ]\n ",
             "18446744073709551615",
             "-9223372036854775808",
             "1.7976931348623157e308",
             "5e-324",
             "0.1",
         }) {
        nlohmann::json plain;
        EXPECT_TRUE(parse_plain_json(text, plain, depth)) << text;
        expect_as_nlohmann(text);
    }
}

TEST(PlainJson, LeavesTheRestToTheFullParser) {
    // Refused here: errors for nlohmann to word, and forms it takes that we do not.
    for (const char* text : {
             "",
             "   ",
             "{",
             "[1,]",
             R"({"a":1,})",
             R"({"a" 1})",
             "[1 2]",
             "01",
             "1.",
             ".5",
             "-",
             "+1",
             "1e",
             "tru",
             "nul",
             "[1]]",
             "{}{}",
             "\"open",
             "\"ctl\x01\"",
             R"("\x")",
             R"("\u0041")",
             "\xEF\xBB\xBF{}",
             "\"\xC0\xAF\"",
             "\"\xED\xA0\x80\"",
             "\"\xF4\x90\x80\x80\"",
             "\"\xE2\x9C\"",
             "\"\x80\"",
             "1e400",
             "-1e400",
             "18446744073709551616",
             "-9223372036854775809",
             "NaN",
             "[Infinity]",
             "/* note */ {}",
         }) {
        nlohmann::json plain;
        EXPECT_FALSE(parse_plain_json(text, plain, depth)) << text;
        expect_as_nlohmann(text);
    }
}

TEST(PlainJson, RefusesNestingPastItsDepth) {
    nlohmann::json plain;
    EXPECT_TRUE(parse_plain_json(std::string(64, '[') + std::string(64, ']'), plain, depth));
    EXPECT_FALSE(parse_plain_json(std::string(65, '[') + std::string(65, ']'), plain, depth));
    EXPECT_FALSE(parse_plain_json(std::string(65, '{'), plain, depth));
}

std::string file_text(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Every JSON file the game ships, whole and with bytes changed at random (a fixed seed): each
// damaged text is refused as nlohmann refuses it, or read as it reads it.
TEST(PlainJson, ShippedFilesAndDamagedCopiesReadAsNlohmannReadsThem) {
    const char* content = std::getenv("BLENDIN_CONTENT");
    ASSERT_NE(content, nullptr);
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(content))
        if (entry.path().extension() == ".json") texts.push_back(file_text(entry.path()));
    ASSERT_GT(texts.size(), 50u);
    for (const std::string& text : texts) {
        nlohmann::json plain;
        EXPECT_TRUE(parse_plain_json(text, plain, depth)) << text.substr(0, 200);
        expect_as_nlohmann(text);
    }
    std::mt19937 random(15);
    const std::string bytes = "{}[]\",:-.0123456789eE+ \\tfnu\x80\xC3\xA9\xFF";
    for (int round = 0; round < 3000; ++round) {
        std::string text = texts[random() % texts.size()];
        if (text.size() > 4000) text.resize(4000 + random() % 64);  // often cut mid-value
        for (int change = int(random() % 3); change >= 0; --change)
            text[random() % text.size()] = bytes[random() % bytes.size()];
        expect_as_nlohmann(text);
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace bi
