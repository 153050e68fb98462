#pragma once

#include "Core/DelayedCallback.h"

// A delayed call of one member function of a tutorial script: the popups,
// finishes and level changes a script schedules on the match's delayed
// callbacks. The match drops its pending calls before its listeners go, so
// the owner outlives every call.
template <class Owner> class ScriptCallback final : public DelayedCallback
{
public:
    using Member = void (Owner::*)();

    ScriptCallback(Owner& owner, Member member) : m_owner(owner), m_member(member) {}
    void Invoke() override { (m_owner.*m_member)(); }

private:
    Owner& m_owner;
    Member m_member;
};

template <class Owner> SharedPtr<DelayedCallback> MakeScriptCallback(Owner& owner, void (Owner::*member)())
{
    return SharedPtr<DelayedCallback>(new ScriptCallback<Owner>(owner, member));
}
