// The school's rules. Made on first use (the new-game addition record asks it for the roster length);
// loads the school configuration when it is created.
#pragma once

#include <memory>

#include "core/MonoSinglton.h"
#include "features/school/SchoolData.h"

class SchoolManager : public MonoSinglton<SchoolManager> {
public:
    static constexpr const char* kDataPath = "Config/School/SchoolData";

    std::shared_ptr<SchoolData> data;

    size_t DiscipleCount() const { return data ? data->disciple.size() : 0; }
    size_t MissionCount() const { return data ? data->mission.size() : 0; }

protected:
    void onCreate() override;
};
