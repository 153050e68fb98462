/*
 * Runs one emitter per frame. Update first ages particles by their per-particle rate and removes
 * those whose normalised age reached 1. It then advances the emission sources, restarting or
 * dropping them at the emitter lifetime, and spawns particles from each source's accumulated time.
 * Finally it runs a curve kernel and refreshes tracker frames. Trackers link parent and child
 * emitters: when a parent with children spawns a particle, it creates a heap ParticleTracker whose
 * matrix follows that particle. Each child then uses the tracker as a source frame, counted in
 * references. A tracker is deleted once the count is 0, or on Reset or destruction.
 */
#include "Particles/EmitterInstance.h"

#include "Math/MathFunctions.h"
#include "Math/NumericFunctions.h"
#include "Math/Vector4.h"
#include "Particles/ParticleQualityLevel.h"
#include "Particles/ParticleRandom.h"
#include "Particles/ParticleUpdateKernelTable.h"

namespace
{

// Spawn rates at or below this spawn nothing.
constexpr float kRateThreshold = 1.1920928955078125e-05f;
// At most 1/30 s of emission per update, so a long frame makes no burst.
constexpr float kMaxCarryStep = 0.033333335f;
// Particle lives are at least this long (seconds).
constexpr float kMinLifeTime = 0.01f;

} // namespace

EmitterInstance::EmitterInstance(ParticleEmitterConfiguration* configuration) : m_configuration(configuration)
{
}

EmitterInstance::~EmitterInstance()
{
    DeleteTrackers();
}

bool EmitterInstance::IsRunnable() const
{
    // A non-null result from FindMissingCurve means some curve is absent, so the emitter cannot
    // run.
    return m_configuration != nullptr && m_configuration->FindMissingCurve() == nullptr;
}

bool EmitterInstance::IsActive() const
{
    // This dereferences the configuration without a check. Every caller here first rejects a null
    // configuration or calls IsRunnable, which short-circuits. A looping emitter that has not been
    // stopped stays active even with no particles.
    return (m_configuration->GetShouldLoop() && !m_stopped) || !m_sources.IsEmpty() ||
           m_buffer.GetCount() > 0;
}

bool EmitterInstance::IsAlive() const
{
    if (m_configuration == nullptr)
        return false;
    // An unloaded configuration counts as alive, so the instance is kept while it waits. Update
    // and Draw still skip it.
    if (m_configuration->IsUnloaded())
        return true;
    return IsRunnable() && IsActive();
}

uint32_t EmitterInstance::GetSortingPriority() const
{
    return m_configuration != nullptr ? m_configuration->GetSortingPriority() : 0;
}

void EmitterInstance::CollectIfMatching(Vector<EmitterInstance*>& list, int32_t blendMode, bool lowResolution)
{
    if (m_configuration != nullptr && m_configuration->GetBlendMode() == blendMode &&
        m_configuration->GetUseLowResolutionRenderer() == lowResolution)
        list.PushBack(this);
}

void EmitterInstance::AddSource(ParticleTracker* frame)
{
    // The reference is released in AdvanceSources when a non-looping source ends. UpdateTrackers
    // deletes the tracker once no reference remains.
    ++frame->references;
    EmissionSource source;
    source.frame = frame;
    m_sources.PushBack(source);
}

void EmitterInstance::Reset()
{
    DeleteTrackers();
    m_buffer.Clear();
    m_sources.Clear();
    m_firstUpdate = true;
    m_stopped = false;
}

void EmitterInstance::DeleteTrackers()
{
    for (ParticleTracker* tracker : m_trackers)
        delete tracker;
    m_trackers.Clear();
}

void EmitterInstance::Update(float dt)
{
    if (m_configuration == nullptr || m_configuration->IsUnloaded() || !IsRunnable() || !IsActive())
        return;
    // This gives samples per second of the speed curve. SpawnParticle multiplies source time by it
    // to find the sample index and fraction. For example, an interval of 0.05 gives 20, so time
    // 0.37 gives u = 7.4, index 7 and fraction 0.4.
    m_sampleRate = 1.0f / m_configuration->GetSpeedOverLife()->GetSampleInterval();
    // Aging runs before spawning. A new particle's age already accounts for its time offset within
    // this step, so aging it again would count that time twice.
    AgeParticles(dt);
    RemoveExpiredParticles();
    AdvanceSources(dt);
    if (!m_stopped)
        SpawnFromSources(dt);
    RunUpdateKernel(dt);
    // Trackers are read after the kernel, so child frames follow the particles' positions as they
    // stand this step.
    UpdateTrackers();
    // Only the first update rounds spawn counts up (see SpawnFromSources).
    m_firstUpdate = false;
}

void EmitterInstance::Draw(const Camera& camera, ParticleRendererInterface& renderer)
{
    if (m_configuration == nullptr || m_configuration->IsUnloaded() || !IsRunnable() || !IsActive())
        return;
    // These pointers stay valid until the buffer grows, and growth happens only inside Update.
    const ParticleDrawData data = m_buffer.GetDrawData();
    const TextureRef texture = m_configuration->GetParticleTexture();
    switch (m_configuration->GetRenderMode())
    {
    case ParticleEmitterConfiguration::kRenderPlain:
        renderer.DrawParticles(data, texture, m_configuration->GetBlendMode(), camera);
        break;
    case ParticleEmitterConfiguration::kRenderSoft:
        renderer.DrawSoftParticles(data, texture, m_configuration->GetBlendMode(), camera,
                                   m_configuration->GetContrastPower(),
                                   m_configuration->GetFallOffDistance());
        break;
    default:
        break;
    }
}

void EmitterInstance::AgeParticles(float dt)
{
    float* age = m_buffer.Array(ParticleBuffer::kAge);
    const float* rate = m_buffer.Array(ParticleBuffer::kAgeRate);
    // ageRate is 1/life, so age runs from 0 to 1 over the particle's life. For example, a life of
    // 2 s with dt 0.1 adds 0.05.
    for (uint32_t i = 0; i < m_buffer.GetCount(); ++i)
        age[i] += dt * rate[i];
}

void EmitterInstance::RemoveExpiredParticles()
{
    const float* age = m_buffer.Array(ParticleBuffer::kAge);
    uint32_t i = 0;
    // Removal reorders the slots, which is why trackers also check the particle id.
    while (i < m_buffer.GetCount())
    {
        // The swapped-in particle is examined at the same slot.
        if (age[i] >= 1.0f)
            m_buffer.Remove(i);
        else
            ++i;
    }
}

void EmitterInstance::AdvanceSources(float dt)
{
    const float lifeTime = m_configuration->GetEmitterLifeTime();
    const bool loop = m_configuration->GetShouldLoop();
    size_t i = 0;
    while (i < m_sources.Size())
    {
        EmissionSource& source = m_sources[i];
        source.time += dt;
        // The test is strictly greater, so a source is kept at exactly lifeTime. Looping restarts
        // both time and carry at 0. Otherwise the source releases its frame and is erased, and
        // continue keeps i on the erased position.
        if (source.time > lifeTime)
        {
            if (loop)
            {
                source.time = 0.0f;
                source.carry = 0.0f;
            }
            else
            {
                --source.frame->references;
                m_sources.EraseAt(i);
                continue;
            }
        }
        ++i;
    }
}

void EmitterInstance::SpawnFromSources(float dt)
{
    const uint32_t oldCount = m_buffer.GetCount();
    const VariationCurve* spawnRate = m_configuration->GetSpawnRate();
    for (EmissionSource& source : m_sources)
    {
        // Sampling at time - dt reads the source's time at the start of this step, because
        // AdvanceSources has already added dt.
        float rate = spawnRate->Sample(source.time - dt);
        // Child emitters thin out at low quality: level 0 keeps 85% of the rate, level 1 keeps
        // 90%, and other levels keep the full rate.
        if (m_isChild)
        {
            const int level = GetParticleQualityLevel();
            if (level == 0)
                rate *= 0.85f;
            else if (level == 1)
                rate *= 0.9f;
        }
        // The negated comparison also skips a NaN rate.
        if (!(rate > kRateThreshold))
            continue;
        // carry holds seconds of emission, not particles.
        source.carry += MinFloat(dt, kMaxCarryStep);
        const float n = rate * source.carry;
        uint32_t count;
        // The first update rounds up, so something appears at once. For example, rate 50 with
        // carry 1/60 gives n = 0.833: the first update spawns 1 particle, while a later update
        // spawns 0 and keeps the carry.
        if (m_firstUpdate)
        {
            const float f = Floor(n);
            count = static_cast<uint32_t>(f) + (n - f > 0.0f ? 1 : 0);
        }
        else
        {
            count = static_cast<uint32_t>(n);
        }
        // Add does not check capacity, so growth happens beforehand. For example, 100 live
        // particles plus 5 new ones exceed capacity 100. Grow(210) then gives arrays of 424
        // elements and capacity 420.
        if (m_buffer.GetCount() + count > m_buffer.GetCapacity())
            m_buffer.Grow(2 * (m_buffer.GetCount() + count));
        for (uint32_t k = 0; k < count; ++k)
        {
            // Each particle uses up 1/rate seconds of carry. The carry that remains is that
            // particle's time offset, so earlier particles get larger offsets. For example, rate
            // 50 and carry 0.05 spawn 2 particles with offsets 0.03 and 0.01, and 0.01 is left
            // over.
            source.carry -= 1.0f / rate;
            SpawnParticle(source.carry, source.time, *source.frame);
        }
        // Rounding up on the first update can overdraw the carry. For example, 1/60 - 0.02 is
        // about -0.0033; it is reset to 0, so no debt is carried over.
        if (source.carry < 0.0f)
            source.carry = 0.0f;
    }

    // Trackers are only needed when there are children to lend frames to.
    if (m_children.IsEmpty())
        return;
    const uint32_t* ids = m_buffer.Ids();
    // Expired particles were removed earlier and Add appends, so the slots from oldCount upward
    // are exactly this step's new particles. Each new particle gets a tracker holding its slot and
    // id, and every child gets a source on that tracker.
    for (uint32_t slot = oldCount; slot < m_buffer.GetCount(); ++slot)
    {
        ParticleTracker* tracker = new ParticleTracker();
        tracker->slot = slot;
        tracker->id = ids[slot];
        m_trackers.PushBack(tracker);
        for (EmitterInstance* child : m_children)
            child->AddSource(tracker);
    }
}

void EmitterInstance::SpawnParticle(float timeOffset, float sourceTime, const ParticleTracker& frame)
{
    const ParticleEmitterConfiguration& c = *m_configuration;
    const float u = sourceTime * m_sampleRate;
    const int32_t index = static_cast<int32_t>(u);
    const float fraction = u - Floor(u);

    const float lifeTime = c.GetParticleLifeTime()->SampleAtIndex(index, fraction);
    const float spread = c.GetInitialDirectionSpreadAngle()->EvaluateAtIndex(index, fraction);
    const Vector3 axis = c.GetInitialDirection()->SampleAtIndex(index, fraction);
    const float size = c.GetInitialSize()->SampleAtIndex(index, fraction);
    const float rotation = c.GetInitialRotation()->SampleAtIndex(index, fraction);
    const float rotationRate = c.GetInitialRotationRate()->SampleAtIndex(index, fraction);
    const Colour colour = c.GetInitialColour()->SampleAtIndex(index, fraction);
    const Vector3 offset = c.GetInitialPosition()->SampleAtIndex(index, fraction);
    const float speed = c.GetInitialSpeed()->SampleAtIndex(index, fraction);

    // The direction is drawn inside a cone around the sampled axis. It is transformed with w = 0,
    // so the frame's rotation applies but not its translation, which supplies the origin instead.
    const Vector3 direction = RandomDirectionInCone(axis, spread);
    const Vector4 world = frame.matrix.Transform(Vector4{direction.x, direction.y, direction.z, 0.0f});
    const Vector3 origin = frame.matrix.GetTranslation();
    // Not a number fails the comparison and is raised too.
    const float life = lifeTime > kMinLifeTime ? lifeTime : kMinLifeTime;

    ParticleSpawnRecord record;
    record.positionX = origin.x + offset.x;
    record.positionY = origin.y + offset.y;
    record.positionZ = origin.z + offset.z;
    record.velocityX = world.x * speed;
    record.velocityY = world.y * speed;
    record.velocityZ = world.z * speed;
    // currentSize starts at 0. Only baseSize carries the sampled size at spawn.
    record.baseSize = size * 0.8f;
    record.currentSize = 0.0f;
    // The starting age is the time offset in units of the particle's life. For example, an offset
    // of 0.03 s with a life of 2 s gives 0.015.
    record.age = (1.0f / life) * timeOffset;
    record.ageRate = 1.0f / life;
    record.rotationRate = rotationRate;
    record.rotation = rotation;
    record.colourR = colour.r;
    record.colourG = colour.g;
    record.colourB = colour.b;
    record.colourA = colour.a;
    m_buffer.Add(record);
}

void EmitterInstance::RunUpdateKernel(float dt)
{
    // IndexFor picks the kernel that fits this instance, and the chosen kernel is called with the
    // step.
    ParticleUpdateKernelTable::Get(ParticleUpdateKernelTable::IndexFor(*this))(*this, dt);
}

void EmitterInstance::UpdateTrackers()
{
    const uint32_t* ids = m_buffer.Ids();
    const float* px = m_buffer.Array(ParticleBuffer::kPositionX);
    const float* py = m_buffer.Array(ParticleBuffer::kPositionY);
    const float* pz = m_buffer.Array(ParticleBuffer::kPositionZ);
    const float* vx = m_buffer.Array(ParticleBuffer::kVelocityX);
    const float* vy = m_buffer.Array(ParticleBuffer::kVelocityY);
    const float* vz = m_buffer.Array(ParticleBuffer::kVelocityZ);
    size_t i = 0;
    while (i < m_trackers.Size())
    {
        ParticleTracker* tracker = m_trackers[i];
        // No child source uses the tracker any more, so it is deleted, and i stays on the erased
        // position.
        if (tracker->references == 0)
        {
            delete tracker;
            m_trackers.EraseAt(i);
            continue;
        }
        const uint32_t s = tracker->slot;
        // A differing id means the tracked particle has expired and another particle moved into
        // its slot. In that case the frame keeps its last value.
        if (ids[s] == tracker->id)
            OrientAlongDirection(tracker->matrix, Vector3{px[s], py[s], pz[s]}, Vector3{vx[s], vy[s], vz[s]});
        ++i;
    }
}

Vector3 RandomDirectionInCone(const Vector3& axis, float angle)
{
    Vector3 side;
    // When the axis is nearly ±x, crossing it with x would give almost zero, so z is used instead.
    // For example, axis (1, 0, 0) gives side (0, 1, 0).
    if (1.0f - (axis.x < 0.0f ? -axis.x : axis.x) < 0.001f)
        side = Cross(Vector3{0.0f, 0.0f, 1.0f}, axis);
    else
        side = Cross(axis, Vector3{1.0f, 0.0f, 0.0f});
    side.Normalize();
    const Vector3 up = Cross(side, axis);
    // c is the cosine of the angle from the axis, uniform in [cos angle, 1], and s is the matching
    // sine. The pair (a, b) is a point on the circle of radius s, with the sign of b chosen by a
    // third draw. With angle 0, c is 1 and s is 0, so the axis itself is returned.
    const float c = ParticleRandomFloat(FastCos(angle), 1.0f);
    const float s = Sqrt(1.0f - c * c);
    const float a = ParticleRandomFloat(-s, s);
    float b = Sqrt(s * s - a * a);
    if (ParticleRandomFloat(0.0f, 1.0f) > 0.5f)
        b = -b;
    return up * b + side * a + axis * c;
}

void OrientAlongDirection(Matrix4& matrix, const Vector3& position, const Vector3& velocity)
{
    matrix.SetTranslation(position);
    // A squared speed at or below 0.001 (a speed of about 0.032) updates only the translation and
    // leaves the rotation rows unchanged.
    if (velocity.x * velocity.x + velocity.y * velocity.y + velocity.z * velocity.z <= 0.001f)
        return;
    const Vector3 f = Normalized(velocity);
    // The second test catches f.x below -0.999, the opposite side of the same degenerate case.
    const Vector3 side = (1.0f - f.x < 0.001f || -1.0f - f.x > -0.001f) ? Cross(Vector3{0.0f, 0.0f, 1.0f}, f)
                                                                        : Cross(f, Vector3{1.0f, 0.0f, 0.0f});
    const Vector3 up = Cross(side, f);
    const float rows[3][3] = {{up.x, up.y, up.z}, {side.x, side.y, side.z}, {f.x, f.y, f.z}};
    // Only elements 0 to 11 are written: rows up, side and f, each with its fourth element set to
    // 0.
    for (int r = 0; r < 3; ++r)
    {
        for (int k = 0; k < 3; ++k)
            matrix.m[4 * r + k] = rows[r][k];
        matrix.m[4 * r + 3] = 0.0f;
    }
}
