/*
 * Forwards setup and release to RenderPass, fixing the output count at one, and supplies empty
 * default texts.
 */
#include "gfx/Effect.h"

namespace RAVav {

Effect::Effect(int inputCount) : RenderPass(inputCount, 1) {}

Effect::~Effect() { Effect::release(); }

void Effect::release() { RenderPass::release(); }

bool Effect::init(int width, int height) { return RenderPass::init(width, height); }

std::string Effect::getName() { return std::string(); }

std::string Effect::getDescription() { return std::string(); }

}  // namespace RAVav
