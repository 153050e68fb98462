/*
 * Steps a state machine, one state per Update: check the pending file, start the uploads, wait for
 * them, clean up, done. The StorePendingRankedResult is polled through its own Update until it is
 * idle, and is released on every path that reaches kDone except when no file exists.
 */
#include "game/online/ratings/PendingResultSettler.h"

#include "game/online/ratings/RatingFiles.h"

PendingResultSettler::PendingResultSettler(Platform::Store& store, const RatingRecordSet& ratings,
                                           RatingUploads& uploads)
    : m_store(store), m_uploads(uploads), m_ratings(ratings), m_pending(new StorePendingRankedResult(store))
{
    // Starts the pending-result object's work before the first Update polls it.
    m_pending->SetPending();
}

void PendingResultSettler::Update()
{
    switch (m_state)
    {
    case kCheckFile:
        m_pending->Update();
        // Waits here across frames until the file check has finished.
        if (!m_pending->IsIdle())
            return;
        if (!m_pending->Exists())
        {
            m_state = kDone;
        }
        else if (!m_pending->Read(m_ratings, m_recordIndex))
        {
            // Unreadable content is cleared, and the ratings stay as they were given.
            m_pending->Clear();
            m_state = kCleanUp;
        }
        else
        {
            // Saved before the uploads begin, so the new ratings stay stored locally whatever the
            // uploads do.
            SaveRatingRecords(m_store, m_ratings);
            m_state = kStartUploads;
        }
        return;
    case kStartUploads:
        // Reset first so the previous state of the upload pair cannot show through.
        m_uploads.Reset();
        m_uploads.Start(m_ratings, m_recordIndex);
        m_state = kWaitForUploads;
        return;
    case kWaitForUploads:
        if (m_uploads.GetState() == RatingUploads::State::Succeeded)
        {
            m_uploads.Reset();
            m_pending->Clear();
            m_state = kCleanUp;
        }
        else if (m_uploads.GetState() == RatingUploads::State::Failed)
        {
            m_uploads.Reset();
            // The file is not cleared, so a later settler finds the same result again.
            m_pending.Reset();
            m_state = kDone;
        }
        return;
    case kCleanUp:
        // Polled until the clearing has finished, then released.
        m_pending->Update();
        if (m_pending->IsIdle())
        {
            m_pending.Reset();
            m_state = kDone;
        }
        return;
    case kDone:
        return;
    }
}
