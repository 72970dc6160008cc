/*
 * Keeps a service installed at all times, falling back to the simulated one for null; replacing it
 * destroys the old one, so references from service() go stale.
 */
#include "engine/platform/AdvertSystem.h"

#include "engine/platform/SimulatedAdvertService.h"

namespace engine {

AdvertSystem::AdvertSystem() : service_(std::make_unique<SimulatedAdvertService>()) {}

AdvertSystem::~AdvertSystem() = default;

void AdvertSystem::setService(std::unique_ptr<AdvertService> service) {
    service_ = service ? std::move(service) : std::make_unique<SimulatedAdvertService>();
}

SimulatedAdvertService* AdvertSystem::simulated() {
    return dynamic_cast<SimulatedAdvertService*>(service_.get());
}

}  // namespace engine
