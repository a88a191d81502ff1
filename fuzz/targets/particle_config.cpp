// SPDX-License-Identifier: MIT
// Particle descriptions.

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/ui/ParticleConfigFile.h"

// Hands each input to the particle parser with a fresh config and fault string; the outcome is
// ignored, since a run only has to finish without crashing.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SilenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    engine::ParticleConfig config;
    std::string fault;
    engine::parseParticleConfig(xml, config, fault);
    return 0;
}
