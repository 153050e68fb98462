#pragma once

#include <cstdint>

// ControlBlock: the counts behind SharedPtr and WeakPtr.
//
// strong counts the SharedPtr copies; weak counts the SharedPtr copies plus the
// WeakPtr copies, so every strong reference is also a weak one. The object lives
// while strong > 0 and the block lives while weak > 0. The counts are plain
// integers: a pointer and its copies belong to one thread at a time.
//
// The base class is the block of empty pointers: disposing it does nothing and
// destroying it deletes the block.
class ControlBlock
{
public:
    ControlBlock(int32_t strong, int32_t weak) : m_strong(strong), m_weak(weak) {}
    virtual ~ControlBlock() = default;

    ControlBlock(const ControlBlock&) = delete;
    ControlBlock& operator=(const ControlBlock&) = delete;

    // Ends the owned object (called when strong reaches 0).
    virtual void Dispose() {}
    // Ends the block itself (called when weak reaches 0).
    virtual void Destroy() { delete this; }

    int32_t m_strong;
    int32_t m_weak;
};

// NullControlBlock: the block every empty SharedPtr ({1, 1}) and empty WeakPtr
// ({0, 1}) makes for itself; it owns nothing.
class NullControlBlock final : public ControlBlock
{
public:
    NullControlBlock(int32_t strong, int32_t weak) : ControlBlock(strong, weak) {}
};

// Drops one strong reference: strong - 1, then the object is disposed when strong
// reached 0, then weak - 1 and the block is destroyed when weak reached 0. The
// weak count taken off last keeps the block alive while Dispose runs, so an
// object whose destructor releases the last WeakPtr to its own block cannot end
// the block under this call.
inline void ReleaseStrongReference(ControlBlock* block)
{
    --block->m_strong;
    if (block->m_strong == 0)
        block->Dispose();
    --block->m_weak;
    if (block->m_weak == 0)
        block->Destroy();
}

// Drops one weak reference; the block is destroyed when weak reaches 0.
inline void ReleaseWeakReference(ControlBlock* block)
{
    --block->m_weak;
    if (block->m_weak == 0)
        block->Destroy();
}
