#pragma once
// A state of the computer-controlled seeker. Each seeker owns its own states; they keep no
// reference to it and get it with every call.

class Seeker_Bot;

class ISeeker_State {
public:
    virtual ~ISeeker_State() = default;
    virtual void DoEnter(Seeker_Bot& seekerBot) = 0;
    virtual void DoUpdate(Seeker_Bot& seekerBot) = 0;
    virtual void DoExit(Seeker_Bot& seekerBot) = 0;
};
