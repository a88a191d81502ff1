// SPDX-License-Identifier: MIT
#pragma once
// The root of the drawn tree. Content size = the design resolution; anchor (0, 0).

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

}  // namespace engine
