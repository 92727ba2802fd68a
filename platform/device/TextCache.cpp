/*
 * Turns strings into GL textures and keeps them while they are in use. get() looks a string up by
 * a key made of everything that changes its pixels, and on a miss renders it with SDL_ttf and
 * uploads it. Fonts are opened on first use for each size and weight and stay open until the end.
 * end_frame() advances the frame count by which unused strings are found and freed, so it belongs
 * once in each frame.
 */
#include "platform/device/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/device/GlApi.h"

namespace bi {

TextCache::TextCache(const std::filesystem::path& fonts_folder, Log& log) : log_(log) {
    if (TTF_Init() != 0) {
        log_.error(std::string("text: SDL_ttf cannot start (") + TTF_GetError() +
                   "); text will not be drawn");
        return;
    }
    // Set before the fonts are looked for, so the destructor balances TTF_Init even when they are
    // missing.
    initialised_ = true;
    const auto regular = fonts_folder / "DejaVuSans.ttf",
               bold = fonts_folder / "DejaVuSans-Bold.ttf";
    std::error_code ec;
    if (!std::filesystem::exists(regular, ec) || !std::filesystem::exists(bold, ec)) {
        log_.error("text: fonts missing in " + fonts_folder.string() +
                   " (DejaVuSans.ttf, DejaVuSans-Bold.ttf); text will not be drawn");
        return;
    }
    // The two paths are filled in together or not at all; ready() tests them.
    regular_path_ = regular.string();
    bold_path_ = bold.string();
}

// Needs the GL context still current for the textures. Fonts are closed before TTF_Quit, which
// ends the library they belong to.
TextCache::~TextCache() {
    for (auto& [_, e] : strings_) glDeleteTextures(1, &e.image.texture);
    for (auto& [_, f] : fonts_)
        if (f) TTF_CloseFont(f);
    if (initialised_) TTF_Quit();
}

TTF_Font* TextCache::font(int pixel_size, bool bold) {
    const auto key = std::make_pair(pixel_size, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? bold_path_ : regular_path_).c_str(), pixel_size);
    if (!f && !font_failed_) {
        font_failed_ = true;
        log_.error(std::string("text: cannot open the font (") + TTF_GetError() + ")");
    }
    // A failed open is stored as null as well, so it is not tried again for every string.
    fonts_[key] = f;
    return f;
}

float TextCache::line_width(std::string_view line, int pixel_size, bool bold) {
    if (line.empty() || !ready()) return 0;
    // The same clamp as in get(), so measuring and drawing use the same font.
    TTF_Font* f = font(std::clamp(pixel_size, 1, 512), bold);
    int w = 0, h = 0;
    if (!f || TTF_SizeUTF8(f, std::string(line).c_str(), &w, &h) != 0) return 0;
    return float(w);
}

float TextCache::line_height(int pixel_size, bool bold) {
    if (!ready()) return 0;
    TTF_Font* f = font(std::clamp(pixel_size, 1, 512), bold);
    return f ? float(TTF_FontLineSkip(f)) : 0;
}

const TextImage* TextCache::get(std::string_view text, int pixel_size, bool bold, LineAlign align) {
    if (text.empty() || !ready()) return nullptr;
    pixel_size = std::clamp(pixel_size, 1, 512);
    std::string key(text);
    // The separator keeps text and size apart: without it "A1" at size 2 and "A" at size 12 would
    // both begin "A12". Bold, centred "Hi" at 32 becomes "Hi", a zero byte, then "32b1".
    key += '\0';
    key += std::to_string(pixel_size);
    key += bold ? 'b' : 'r';
    key += char('0' + int(align));
    if (auto it = strings_.find(key); it != strings_.end()) {
        it->second.last_used = frame_;
        return it->second.image.texture ? &it->second.image : nullptr;
    }
    // The entry is made before rendering, so a failure leaves it with texture 0 and later calls
    // return nullptr at once until it expires. The reference, and the pointer returned below,
    // survive rehashing of the map and last until end_frame() erases the entry.
    Entry& entry = strings_[key];
    entry.last_used = frame_;
    TTF_Font* f = font(pixel_size, bold);
    if (!f) return nullptr;
    TTF_SetFontWrappedAlign(f, align == LineAlign::left     ? TTF_WRAPPED_ALIGN_LEFT
                               : align == LineAlign::center ? TTF_WRAPPED_ALIGN_CENTER
                                                            : TTF_WRAPPED_ALIGN_RIGHT);
    const std::string line(text);
    // A wrap length of 0 breaks at '\n' only.
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(f, line.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!rendered) return nullptr;  // text of no width (spaces only)
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Surface rows may be padded. The pitch is in bytes and GL wants pixels, so at 4 bytes each a
    // pitch of 256 gives 64.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    // Row length is global GL state; left set, it would skew later uploads that rely on the
    // default.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    entry.image = {name, {rgba->w, rgba->h}};
    SDL_FreeSurface(rgba);
    return &entry.image;
}

void TextCache::end_frame() {
    ++frame_;
    for (auto it = strings_.begin(); it != strings_.end();) {
        // A string last used in frame 10 is kept at frame 130 (120 frames) and freed at 131.
        // Entries without a texture go the same way, as GL ignores deleting 0.
        if (frame_ - it->second.last_used > keep_frames) {
            glDeleteTextures(1, &it->second.image.texture);
            it = strings_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace bi
