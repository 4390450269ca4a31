// The monthly accrual run: the month's accruals (the script r_nach), the
// child-care allowance and the deductions (sp_paymar_ru), or on SQL Server the
// one procedure sp_paymar_rn_sd_yet, all in one transaction of the worker's
// own session; and the lock "paymar_pereschet" that keeps a second run, from
// this or another workstation, from starting meanwhile.
#pragma once
#include "afx.h"

#include <atomic>
#include <functional>
#include <memory>

namespace npaymar {

// The points of a run, in order, at which the worker looks whether it was
// cancelled: before its session opens; its session and scripts ready; the
// lock taken and the month's transaction begun; the accruals, the allowance
// and the deductions written in it; the last look before the commit; the
// month committed.
enum class AccrualStep { Started, Ready, Locked, Accruals, Allowance, Deductions, Checked, Written };

// What the run's window and its worker share. The window may end before the
// worker does: the worker then posts to a handle that is gone, which is
// dropped, and the flags live on with the worker's reference.
//
// A cancel and the commit exclude each other: the user's cancel is taken only
// while the worker has not begun its commit, and then nothing of the run
// stays; once the commit has begun the cancel is refused and the window says
// the month is written. A cancel that merely raised a flag the worker had
// already looked at let a run the user saw cancelled commit its month.
struct AccrualRun {
    long year = 0;
    long month = 0;
    long projectType = 0;
    HWND window = nullptr;               // the run's window, where the worker posts
    std::atomic<bool> cancelled{false};  // a cancel was taken: the worker rolls back at its next step
    std::atomic<bool> committing{false}; // the worker has begun its commit: a cancel is refused
    std::atomic<bool> finished{false};   // the worker has ended, well or badly
    std::atomic<bool> succeeded{false};  // the month was written
    std::atomic<bool> refused{false};    // someone else is calculating: nothing ran

    // The user's cancel: true when it is taken (the run leaves nothing), false
    // when the worker had begun its commit.
    bool Cancel();
    // The worker's, before its commit: true when no cancel was taken first.
    bool BeginCommit();

private:
    std::atomic<int> decided_{0};  // 0 open, 1 cancelled, 2 committing
};

// Called by every run's worker at each step, on the worker's thread; none in
// the program (a test cancels there). Set while no run goes on.
using AccrualStepHook = std::function<void(AccrualRun&, AccrualStep)>;
void SetAccrualStepHook(AccrualStepHook hook);

// Posted to the run's window with wParam 0 (the accruals are being computed)
// or 1 (the deductions).
constexpr UINT WM_ACCRUAL_STATUS = WM_APP + 0x176;

// The texts of the run's window.
CString AccrualStatusText(int stage, long year, long month);

// Takes the lock for this program in one step: it was free, or it is held by
// a connection the server no longer has (a program that died while running).
// False when someone else is running.
bool TakeAccrualLock();
// Frees the lock this program took; a lock another program took stays.
void ReleaseAccrualLock();

// The selection of the children due the allowance in a month, per dialect.
CString ChildCareChildrenSql(long year, long month);
// The limits of the allowance in a month: the maximum and the minima for one
// and for two or more children.
struct ChildCareLimits {
    double maximum;
    double oneChild;
    double twoChildren;
};
ChildCareLimits ChildCareLimitsOf(long year, long month);
// One child's amount of a month of `days` days: the average daily earnings
// of the parent, the days the child is due in the month and the parent's
// number of children. Kopecks at each step.
double ChildCareAmount(double average, long dueDays, long days, long children, const ChildCareLimits& limits);
// Adds the month's allowance to paymar_nu in one batch, on this thread's
// session and inside its transaction; false on a failure (reported).
bool AddChildCareAllowance(long year, long month);

// The statements the run sends on SQL Server, and the call of the deductions
// on the other dialects.
CString AccrualProcedureCall(long year, long month, long projectType);
CString DeductionsCall(long year, long month, long projectType);

// The whole run on the calling thread (not the user-interface thread): opens
// its own session and interpreter, runs the month in one transaction (rolled
// back when it fails or `run.cancelled` is set), frees the lock and sets
// `run.finished`; answers whether the month was written. Posts nothing.
bool RunAccrualOnThisThread(AccrualRun& run);
// The worker of the run's window (AfxBeginThread): `param` is a new
// std::shared_ptr<AccrualRun>, which the worker takes over. Posts the status
// texts, then WM_COMMAND IDOK when the month was written and not cancelled,
// WM_CLOSE when the run failed.
UINT AccrualWorker(LPVOID param);

} // namespace npaymar
