/*
 * Sets lines of text on a dark panel and lays it over the window's top-left corner. setLines does
 * the costly part: cairo measures and draws the text, and the pixels become one texture whose size
 * is kept for drawing. draw then puts it on screen, by blit in a core context and by a blended
 * quad otherwise. All of it needs a current GL context, and until setLines has run draw returns at
 * once.
 */
#include "play/Overlay.h"

#include <cairo.h>

#include <algorithm>

#include "media/CairoImage.h"
#include "media/SansFont.h"

namespace ffglhost {

namespace {

constexpr double fontSize = 15.0;
constexpr double lineHeight = 20.0;
constexpr double margin = 8.0;

}  // namespace

Overlay::~Overlay() {
    if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
    if (texture != 0) glDeleteTextures(1, &texture);
}

void Overlay::setLines(const std::vector<std::string>& lines) {
    // An empty list equals the initial `shown`, so the texture is tested too; otherwise a first
    // call without lines would make no panel.
    if (lines == shown && texture != 0) return;
    shown = lines;
    // The panel's size depends on the text and cairo measures text through a context, so a
    // one-pixel surface serves for measuring.
    cairo_surface_t* measure = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* cr = cairo_create(measure);
    cairo_set_font_face(cr, ffglmedia::sansFontFace());
    cairo_set_font_size(cr, fontSize);
    double widest = 0.0;
    for (const std::string& line : lines) {
        cairo_text_extents_t extents;
        cairo_text_extents(cr, line.c_str(), &extents);
        widest = std::max(widest, extents.x_advance);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(measure);
    // The cast cuts off the fraction and the 1 makes up for it: a widest line of 100.4 gives
    // 116.4, so 117 pixels. Three lines give a height of 3 * 20 + 16 = 76.
    width = static_cast<int>(widest + 2 * margin) + 1;
    height = static_cast<int>(lines.size() * lineHeight + 2 * margin);
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr = cairo_create(surface);
    cairo_set_source_rgba(cr, 0.0, 0.0, 0.0, 0.65);
    cairo_paint(cr);
    cairo_set_font_face(cr, ffglmedia::sansFontFace());
    cairo_set_font_size(cr, fontSize);
    cairo_set_source_rgb(cr, 1.0, 1.0, 1.0);
    for (size_t i = 0; i < lines.size(); ++i) {
        // cairo places text by its baseline, here 78% down each line: y is 23.6 for the first line
        // and 43.6 for the second.
        cairo_move_to(cr, margin, margin + (i + 0.78) * lineHeight);
        cairo_show_text(cr, lines[i].c_str());
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const ffglmedia::Image picture = ffglmedia::imageFromSurface(surface);
    cairo_surface_destroy(surface);
    if (texture == 0) glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    GLint lastAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &lastAlignment);
    // Rows are read without padding whatever alignment was set before; under 8, a 117-pixel row of
    // 468 bytes would be read as 472.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width, picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture.rgba.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, lastAlignment);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Overlay::blit(int windowHeight) {
    if (framebuffer == 0) glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // GL counts y from the bottom, so a 76-pixel panel in a 720-pixel window covers y from 644 to
    // 720.
    glBlitFramebuffer(0, 0, width, height, 0, windowHeight - height, width, windowHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void Overlay::draw(int windowWidth, int windowHeight) {
    if (texture == 0 || windowWidth <= 0 || windowHeight <= 0) return;
    if (core) {
        blit(windowHeight);
        return;
    }
    // glPushAttrib does not save the matrices' contents, so both matrices are pushed separately.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0, windowWidth, 0, windowHeight, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glViewport(0, 0, windowWidth, windowHeight);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    const float top = static_cast<float>(windowHeight), bottom = top - height;
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0); glVertex2f(0, bottom);
    glTexCoord2f(1, 0); glVertex2f(static_cast<float>(width), bottom);
    glTexCoord2f(1, 1); glVertex2f(static_cast<float>(width), top);
    glTexCoord2f(0, 1); glVertex2f(0, top);
    glEnd();
    glBindTexture(GL_TEXTURE_2D, 0);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

}  // namespace ffglhost
