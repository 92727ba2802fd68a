#pragma once
// A state of a computer-controlled hider. The states are shared objects of their bot: they keep
// no reference to it and get it with every call; each call answers the state to go on with.

class Hider_Bot;

class IHider_State {
public:
    virtual ~IHider_State() = default;
    virtual IHider_State* DoStart(Hider_Bot& hiderBot) = 0;
    virtual IHider_State* DoUpdate(Hider_Bot& hiderBot) = 0;
};
