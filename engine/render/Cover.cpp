/*
 * Keeps the list of enabled covers, each at most once, from which the render system picks the last
 * drawn.
 */
#include "engine/render/Cover.h"

#include <algorithm>

namespace Engine {
namespace {

std::vector<Cover*>& Registry() {
    static std::vector<Cover*> covers;
    return covers;
}

}  // namespace

void Cover::OnEnable() {
    auto& all = Registry();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Cover::OnDisable() {
    std::erase(Registry(), this);
    // Without a picture, the next enable has it taken afresh.
    picture.reset();
    pictureFrame = {};
}

Cover::~Cover() { std::erase(Registry(), this); }

const std::vector<Cover*>& Cover::Enabled() { return Registry(); }

}  // namespace Engine
