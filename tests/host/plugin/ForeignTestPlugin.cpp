// A plug-in written the way others write them, straight on plugMain without this library: it
// draws its inputs side by side, each in its own vertical strip of the viewport, showing the
// same part of its picture, and refuses FF_SETTIME. Variants, chosen when it is built:
//   FOREIGN_ANNOUNCES_TIME 1  announces host time (FF_CAP_SETTIME) and still refuses it
//   FOREIGN_DIRTY_WORDS 1     every number it answers carries garbage in the upper half, as
//                             plug-ins built in debug mode answer
//   FOREIGN_INPUTS N          draws N inputs (a mixer: 2)
//   FOREIGN_MIN_INPUTS N      announces N as its minimum (FOREIGN_INPUTS unless given), and
//                             answers FF_FAIL to a frame with fewer than FOREIGN_INPUTS
#include <GL/gl.h>

#include <cstdint>

#include "ffgl/FFGL.h"

#ifndef FOREIGN_ANNOUNCES_TIME
#define FOREIGN_ANNOUNCES_TIME 0
#endif
#ifndef FOREIGN_DIRTY_WORDS
#define FOREIGN_DIRTY_WORDS 0
#endif
#ifndef FOREIGN_INPUTS
#define FOREIGN_INPUTS 1
#endif
#ifndef FOREIGN_MIN_INPUTS
#define FOREIGN_MIN_INPUTS FOREIGN_INPUTS
#endif
#ifndef FOREIGN_ID
#define FOREIGN_ID "FRN1"
#endif

namespace {

PluginInfoStruct info = {1, 500, {FOREIGN_ID[0], FOREIGN_ID[1], FOREIGN_ID[2], FOREIGN_ID[3]},
                         "Foreign Strips", FF_EFFECT};
char description[] = "Draws its inputs side by side";
char about[] = "A test plug-in written on plugMain alone";
PluginExtendedInfoStruct extendedInfo = {1, 0, description, about, 0, nullptr};
int instanceTag = 0;

FFWord number(FFUInt32 value) {
    FFWord word = ffNumber(value);
    if (FOREIGN_DIRTY_WORDS) word.address = reinterpret_cast<void*>(uintptr_t(0x000055b500000000ull) | value);
    return word;
}

FFUInt32 capability(FFUInt32 which) {
    switch (which) {
    case FF_CAP_PROCESSOPENGL: return FF_SUPPORTED;
    case FF_CAP_SETTIME: return FOREIGN_ANNOUNCES_TIME ? FF_SUPPORTED : FF_UNSUPPORTED;
    case FF_CAP_MINIMUMINPUTFRAMES: return FOREIGN_MIN_INPUTS;
    case FF_CAP_MAXIMUMINPUTFRAMES: return FOREIGN_INPUTS;
    default: return FF_UNSUPPORTED;
    }
}

void drawStrip(const FFGLTextureStruct& input, FFUInt32 strip, FFUInt32 strips) {
    const float s = float(input.Width) / float(input.HardwareWidth);
    const float t = float(input.Height) / float(input.HardwareHeight);
    const float from = float(strip) / float(strips), to = float(strip + 1) / float(strips);
    glBindTexture(GL_TEXTURE_2D, input.Handle);
    glBegin(GL_QUADS);
    glTexCoord2f(s * from, 0.0f);
    glVertex2f(2.0f * from - 1.0f, -1.0f);
    glTexCoord2f(s * to, 0.0f);
    glVertex2f(2.0f * to - 1.0f, -1.0f);
    glTexCoord2f(s * to, t);
    glVertex2f(2.0f * to - 1.0f, 1.0f);
    glTexCoord2f(s * from, t);
    glVertex2f(2.0f * from - 1.0f, 1.0f);
    glEnd();
}

FFResult processFrame(const ProcessOpenGLStruct* frame) {
    if (frame == nullptr || frame->numInputTextures < FOREIGN_INPUTS || frame->inputTextures == nullptr)
        return FF_FAIL;
    for (FFUInt32 i = 0; i < FOREIGN_INPUTS; ++i)
        if (frame->inputTextures[i] == nullptr) return FF_FAIL;
    glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glEnable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    for (FFUInt32 i = 0; i < FOREIGN_INPUTS; ++i) drawStrip(*frame->inputTextures[i], i, FOREIGN_INPUTS);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
    return FF_SUCCESS;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) FFWord plugMain(FFUInt32 code, FFWord input, void*) {
    switch (code) {
    case FF_GETINFO: return ffAddress(&info);
    case FF_GETEXTENDEDINFO: return ffAddress(&extendedInfo);
    case FF_INITIALISE:
    case FF_DEINITIALISE:
    case FF_DEINSTANTIATEGL: return number(FF_SUCCESS);
    case FF_GETNUMPARAMETERS: return number(0);
    case FF_GETPLUGINCAPS: return number(capability(input.number));
    case FF_INSTANTIATEGL: return ffAddress(&instanceTag);
    case FF_PROCESSOPENGL: return number(processFrame(static_cast<const ProcessOpenGLStruct*>(input.address)));
    default: return number(FF_FAIL);
    }
}
