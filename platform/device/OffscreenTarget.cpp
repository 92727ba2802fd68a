/*
 * Owns one GL framebuffer with colour and depth renderbuffers, and copies whatever framebuffer is
 * bound into a texture. Check `complete` after construction, then bind, draw and read back before
 * unbinding. Construction, use and destruction all need the GL context current.
 */
#include "platform/device/OffscreenTarget.h"

#include "platform/device/GlApi.h"
#include "platform/render/Texture2D.h"

namespace bi {

OffscreenTarget::OffscreenTarget(glm::ivec2 size) : size_(size) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    // Storage goes to the renderbuffer bound at that moment, so each is bound just before its own
    // call.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The status is that of the bound framebuffer, so it is asked before framebuffer 0 is bound
    // again.
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

OffscreenTarget::~OffscreenTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteRenderbuffers(1, &depth_);
}

void OffscreenTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void OffscreenTarget::unbind() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::shared_ptr<Texture2D> read_framebuffer(glm::ivec2 size) {
    auto image = std::make_shared<Texture2D>(size.x, size.y);
    // Rows are packed without padding: at an alignment of 8, a 3-pixel row of 12 bytes would take
    // 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t>& rgba = image->rgba_mut();
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // A window's framebuffer may keep no alpha; what was shown was opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    image->apply();
    return image;
}

}  // namespace bi
