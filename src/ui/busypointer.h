#pragma once

#include <functional>

// The wait pointer while a long job runs: busy from construction until destruction or setBusy(false).
// Guards nest, and without a window system (tools, tests of logic) they do nothing.
class BusyPointer
{
public:
    explicit BusyPointer(bool busy = true);
    ~BusyPointer();
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;

    void setBusy(bool busy);
    // For a job that says itself when it works and when it waits for the user; valid while the guard lives.
    std::function<void(bool)> follower();

private:
    bool m_busy = false;
};
