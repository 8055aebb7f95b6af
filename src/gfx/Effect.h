#pragma once
// RAVav::Effect: the base of named render passes with one output.
#include <string>

#include "gfx/RenderPass.h"

namespace RAVav {

class Effect : public RenderPass {
public:
    explicit Effect(int inputCount);
    ~Effect() override;

    void release() override;
    // Stores the output size; true.
    bool init(int width, int height) override;

    // Empty texts here; effects with a name override them.
    virtual std::string getName();
    virtual std::string getDescription();
};

}  // namespace RAVav
