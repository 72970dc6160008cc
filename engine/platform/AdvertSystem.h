// The world's advert service: the simulated one unless the host installs another. Its answers are
// delivered from the input step of a frame.
#pragma once

#include <memory>

#include "engine/platform/AdvertService.h"
#include "engine/scene/World.h"

namespace engine {

class SimulatedAdvertService;

class AdvertSystem : public System {
public:
    AdvertSystem();
    ~AdvertSystem() override;

    AdvertService& service() { return *service_; }
    void setService(std::unique_ptr<AdvertService> service);
    // The simulated service when it is the one installed (the desktop overlay and tests), else null.
    SimulatedAdvertService* simulated();

    void input(World& world) override { service_->update(world); }

private:
    std::unique_ptr<AdvertService> service_;
};

}  // namespace engine
