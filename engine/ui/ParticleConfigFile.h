// SPDX-License-Identifier: MIT
#pragma once
// Reading a particle description (docs/formats.md): one <particles> element whose
// attributes override the defaults of ParticleConfig.

#include <string>

#include "engine/ui/ParticleSystem.h"

namespace engine {

/// Parses the XML text of a description. False with `fault` naming the first problem
/// (not XML, another root element, an attribute value that is not a valid number).
bool parseParticleConfig(const std::string& xml, ParticleConfig& out, std::string& fault);

}  // namespace engine
