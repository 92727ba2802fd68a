#pragma once
// The seeker walks to the player's hiding spot, stops within 2 of the player (or on arriving at
// the spot) and scans; 2 s later it wanders again. It wanders at once when the player leaves the
// spot.

#include "game/seeking/ISeeker_State.h"

class Seeker_ScanState : public ISeeker_State {
public:
    void DoEnter(Seeker_Bot& seekerBot) override;
    void DoUpdate(Seeker_Bot& seekerBot) override;
    void DoExit(Seeker_Bot& seekerBot) override;

    static constexpr float scan_distance = 2;

private:
    bool startedScanning = false;
};
