/*
 * Loads three on/off flags from the save on creation and applies them when play begins. Each
 * toggle goes through flip, which changes the flag, stores it and applies all three again, so the
 * flags, the save, the audio and the labels stay in step.
 */
#include "game/economy/PlayerSettings.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/prefs/SaveData.h"
#include "platform/ui/Text.h"

void PlayerSettings::on_created() {
    Instance = this;
    const bi::PrefsStore& prefs = bi::save_store(engine());
    // A missing key reads as 1, so a new player starts with it on; a stored value other than 0
    // also counts as on.
    sound_ = prefs.get_int(SOUND_KEY, 1) != 0;
    music_on_ = prefs.get_int(MUSIC_KEY, 1) != 0;
    vibration_ = prefs.get_int(VIBRATION_KEY, 1) != 0;
}

void PlayerSettings::on_play_begins() {
    apply();
}

void PlayerSettings::ToggleSound() {
    flip(SOUND_KEY, sound_);
}
void PlayerSettings::ToggleMusic() {
    flip(MUSIC_KEY, music_on_);
}
void PlayerSettings::ToggleVibration() {
    flip(VIBRATION_KEY, vibration_);
}

// The key and the flag must belong to the same switch, since the flag is changed in place and
// saved under that key.
void PlayerSettings::flip(const char* key, bool& value) {
    value = !value;
    bi::save_store(engine()).set_int(key, value ? 1 : 0);
    apply();
}

void PlayerSettings::apply() {
    if (auto* audio = engine().system<bi::AudioSystem>()) audio->set_muted(!sound_);
    if (music) {
        // apply runs for the sound and vibration switches too, so music that is already playing is
        // not started again.
        if (music_on_ && !music->is_playing())
            music->play();
        else if (!music_on_)
            music->stop();
    }
    // Joins name and state with a space, as in "MUSIC OFF"; a label that is not set is skipped.
    const auto say = [&](const bi::Ref<bi::Text>& label, const std::string& name, bool on) {
        if (label) label->text = name + " " + (on ? onText : offText);
    };
    say(soundLabel, soundText, sound_);
    say(musicLabel, musicText, music_on_);
    // Vibration has nothing to switch here beyond its label; its state is read through
    // vibration_on().
    say(vibrationLabel, vibrationText, vibration_);
}

void PlayerSettings::reflect(bi::TypeBuilder<PlayerSettings>& t) {
    t.field("music", &PlayerSettings::music);
    t.field("soundLabel", &PlayerSettings::soundLabel);
    t.field("musicLabel", &PlayerSettings::musicLabel);
    t.field("vibrationLabel", &PlayerSettings::vibrationLabel);
    t.field("soundText", &PlayerSettings::soundText);
    t.field("musicText", &PlayerSettings::musicText);
    t.field("vibrationText", &PlayerSettings::vibrationText);
    t.field("onText", &PlayerSettings::onText);
    t.field("offText", &PlayerSettings::offText);
    t.method("ToggleSound", &PlayerSettings::ToggleSound);
    t.method("ToggleMusic", &PlayerSettings::ToggleMusic);
    t.method("ToggleVibration", &PlayerSettings::ToggleVibration);
}
