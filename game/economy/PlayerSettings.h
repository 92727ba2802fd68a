#pragma once
// The settings panel's three switches, kept in the save ("SoundOn", "MusicOn", "VibrationOn",
// 1 or 0, on until first switched): sound mutes every voice, music plays or stops the music's
// own source, vibration lets Feedback's haptic pulses through or not. Each switch's label says
// its name and "ON" or "OFF".

#include <string>

#include "platform/core/Component.h"

namespace bi {
class AudioSource;
class Text;
template <class T>
class TypeBuilder;
}  // namespace bi

class PlayerSettings : public bi::Component {
public:
    static inline bi::Ref<PlayerSettings> Instance;
    static constexpr const char* SOUND_KEY = "SoundOn";
    static constexpr const char* MUSIC_KEY = "MusicOn";
    static constexpr const char* VIBRATION_KEY = "VibrationOn";

    bi::Ref<bi::AudioSource> music;
    bi::Ref<bi::Text> soundLabel, musicLabel, vibrationLabel;
    std::string soundText = "SOUND", musicText = "MUSIC", vibrationText = "VIBRATION";
    std::string onText = "ON", offText = "OFF";

    bool sound_on() const { return sound_; }
    bool music_on() const { return music_on_; }
    bool vibration_on() const { return vibration_; }

    void ToggleSound();
    void ToggleMusic();
    void ToggleVibration();

    void on_created() override;
    void on_play_begins() override;

    static void reflect(bi::TypeBuilder<PlayerSettings>& t);

private:
    void flip(const char* key, bool& value);
    void apply();

    bool sound_ = true, music_on_ = true, vibration_ = true;
};
