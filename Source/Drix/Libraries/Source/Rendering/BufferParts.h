#pragma once
// The place of a VertexData or IndexData in a GPU buffer: static parts take
// a range of the shared static buffers, dynamic parts own a ring buffer.

#include "Core/OwnerPtr.h"
#include "platform/gpu/GpuDevice.h"

class DynamicBuffer;
class RenderDevice;
class StaticBufferPool;
class VertexData;
class IndexData;
struct StaticBuffer;

// The next of the stamps buffer parts take when they are written.
uint64_t NextBufferWriteStamp();

class VertexBufferPart
{
public:
    virtual ~VertexBufferPart() = default;
    virtual void* Lock(VertexData& data) = 0;
    virtual void Unlock() = 0;
    virtual Platform::GpuBuffer* GetBuffer() const = 0;
    // Where the vertices start for drawing.
    virtual uint32_t GetByteOffset() const = 0;
    // Taken from one process-wide count at every lock: a part written since
    // an earlier look, or a different part, never shows the same stamp.
    uint64_t GetWriteStamp() const { return m_writeStamp; }

protected:
    void StampWrite() { m_writeStamp = NextBufferWriteStamp(); }

private:
    uint64_t m_writeStamp = 0;
};

class IndexBufferPart
{
public:
    virtual ~IndexBufferPart() = default;
    virtual void* Lock(IndexData& data) = 0;
    virtual void Unlock() = 0;
    virtual Platform::GpuBuffer* GetBuffer() const = 0;
    virtual uint32_t GetByteOffset() const = 0;
    // Taken from one process-wide count at every lock: a part written since
    // an earlier look, or a different part, never shows the same stamp.
    uint64_t GetWriteStamp() const { return m_writeStamp; }

protected:
    void StampWrite() { m_writeStamp = NextBufferWriteStamp(); }

private:
    uint64_t m_writeStamp = 0;
};

// Static parts reserve their range at the first lock, in the same step that
// chooses the buffer, and write the same range at every later lock: two parts
// made before either is filled cannot overflow a buffer, and re-filling a part
// takes no new space.
class StaticVertexPart final : public VertexBufferPart
{
public:
    StaticVertexPart(StaticBufferPool* pool, uint32_t stride) : m_pool(pool), m_stride(stride) {}
    void* Lock(VertexData& data) override;
    void Unlock() override;
    Platform::GpuBuffer* GetBuffer() const override;
    uint32_t GetByteOffset() const override { return m_startUnit * 4; }

private:
    StaticBufferPool* m_pool;
    StaticBuffer* m_buffer = nullptr;
    uint32_t m_startUnit = 0;
    uint32_t m_units = 0;
    uint32_t m_stride;
};

class StaticIndexPart final : public IndexBufferPart
{
public:
    explicit StaticIndexPart(StaticBufferPool* pool) : m_pool(pool) {}
    void* Lock(IndexData& data) override;
    void Unlock() override;
    Platform::GpuBuffer* GetBuffer() const override;
    uint32_t GetByteOffset() const override { return m_byteOffset; }

private:
    StaticBufferPool* m_pool;
    StaticBuffer* m_buffer = nullptr;
    uint32_t m_byteOffset = 0;
    uint32_t m_indices = 0;
};

class DynamicVertexPart final : public VertexBufferPart
{
public:
    DynamicVertexPart(RenderDevice* device, uint32_t stride, uint32_t capacity);
    ~DynamicVertexPart() override;
    void* Lock(VertexData& data) override;
    void Unlock() override;
    Platform::GpuBuffer* GetBuffer() const override;
    uint32_t GetByteOffset() const override;
    DynamicBuffer* GetDynamicBuffer() const { return m_buffer.Get(); }

private:
    OwnerPtr<DynamicBuffer> m_buffer;
    uint32_t m_stride;
};

class DynamicIndexPart final : public IndexBufferPart
{
public:
    DynamicIndexPart(RenderDevice* device, uint32_t capacityBytes);
    ~DynamicIndexPart() override;
    void* Lock(IndexData& data) override;
    void Unlock() override;
    Platform::GpuBuffer* GetBuffer() const override;
    uint32_t GetByteOffset() const override;

private:
    OwnerPtr<DynamicBuffer> m_buffer;
};
