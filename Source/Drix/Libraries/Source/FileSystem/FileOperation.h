#pragma once

#include "Core/OwnerPtr.h"
#include "FileSystem/FileResult.h"

// One requested file operation, kept in the FileSystem's list in request order
// until FileSystem::Update has called its callback.
class FileOperation
{
public:
    virtual ~FileOperation() = default;

    bool IsDone() const { return Result().done; }
    bool IsFinished() const { return m_finished; }

    // Runs the operation's own check, then its callback, then drops the result.
    void Finish()
    {
        m_finished = true;
        OnFinished();
        Notify();
        DropResult();
    }

protected:
    virtual const FileResult& Result() const = 0;
    virtual void OnFinished() {}
    virtual void Notify() = 0;
    virtual void DropResult() = 0;

private:
    bool m_finished = false;
};

// The operation of one result type: open, read, seek or close.
template <typename ResultType> class TypedFileOperation : public FileOperation
{
public:
    using Callback = void (*)(void* context, const ResultType& result);

    TypedFileOperation(Callback callback, void* context)
        : m_callback(callback), m_context(context), m_result(new ResultType)
    {
    }

    ResultType& GetResult() { return *m_result; }

protected:
    const FileResult& Result() const override { return *m_result; }
    void Notify() override
    {
        if (m_callback != nullptr)
            m_callback(m_context, *m_result);
    }
    void DropResult() override { m_result.Reset(); }

    ResultType& ResultForCheck() { return *m_result; }

private:
    Callback m_callback;
    void* m_context;
    OwnerPtr<ResultType> m_result;
};
