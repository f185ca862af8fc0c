#pragma once

#include "data/KeyValueStore.h"
#include "platform/services/SettingsStore.h"

namespace lumidrift {

// The rules' settings interface over the app's durable settings store, so
// that the screens build the rules on the same store the settings file holds.
//
// The join lives here, in a library of its own above both, because neither
// side may hold it: the rules (data/, board/, engine/) never include the
// engine layer, and the engine layer (platform/) never includes game code.
// It sits below the screens rather than in app/, so that every screen that
// builds the rules can reach it.
class SettingsKeyValueStore final : public KeyValueStore {
  public:
    // The store must outlive this view of it; the app's store lives for the
    // whole run.
    explicit SettingsKeyValueStore(lumi::SettingsStore& store) : store_(store) {}

    bool getBool(std::string_view key) const override;
    std::int32_t getInt(std::string_view key) const override;
    // Each write is on disk before it returns, as the durable store does it,
    // unless a change is open: its writes go to disk together at its end.
    void setBool(std::string_view key, bool value) override;
    void setInt(std::string_view key, std::int32_t value) override;
    void beginChange() override;
    void endChange() override;

  private:
    lumi::SettingsStore& store_;
};

}  // namespace lumidrift
