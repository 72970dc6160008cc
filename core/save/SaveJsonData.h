// The base of the two save records. A record lists its saved members with FIELDS; its readable
// properties, which the files carry before the members, with visitSaveProperties.
#pragma once

#include <memory>
#include <string>

class SaveJsonData {
public:
    virtual ~SaveJsonData() = default;

    virtual std::string GetFileName() const { return ""; }
    // A new-game record of the record's own class; none in the base.
    virtual std::shared_ptr<SaveJsonData> GetDefault() const { return nullptr; }
    // Checks a record just read from its file and replaces values that cannot be right by their
    // new-game values, with a warning each; nothing in the base.
    virtual void ValidateAfterLoad() {}

    // Set on a record the store has just made as a new-game record.
    bool isFirstLoad = false;
};
