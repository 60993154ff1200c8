// The pictures the renderer lays over the window (the 3D scene, its backdrop) are stored blue
// first on a renderer that draws on the processor: llvmpipe copies only such a picture to the
// window with its integer code, and any other costs it about three times the processor time.
#include <gtest/gtest.h>

#include "platform/render/gl/framebuffer.h"
#include "platform/render/gl/software_renderer.h"
#include "support/game_window.h"

namespace {

using namespace platform;
using PicturesInAWindow = testing_support::GameWindowTest;

constexpr GLint kBlueFirst = 0x80E1;  // GL_BGRA_EXT

TEST_F(PicturesInAWindow, AreStoredBlueFirstOnASoftwareRenderer) {
    gl::Framebuffer picture;
    ASSERT_TRUE(picture.ensure(64, 32));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture.id());
    GLint format = 0;
    glGetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &format);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (gl::drawsOnTheProcessor())
        EXPECT_EQ(format, kBlueFirst);
    else
        EXPECT_NE(format, kBlueFirst);
}

}  // namespace
