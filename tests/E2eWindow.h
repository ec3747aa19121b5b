#pragma once

// The program's whole window in the private device network of the end-to-end
// tests (see E2eNetwork.h): building and showing it, waiting out the start-up
// search and the first reading of a processor, and the hub's sending state.

#include "DestinationDlg.h"
#include "E2eNetwork.h"
#include "KovResources.h"
#include "MachinePageDlg.h"
#include "MainWindow.h"
#include "MiddleHandler.h"
#include "SimProcessor.h"
#include "TestSupport.h"
#include "WindowPlacement.h"

#include <QRect>

namespace e2e {

// Where the window goes when it is shown: where it was built, placed as the
// program places itself, or at a given geometry.
enum class Place { AsBuilt, OnPrimaryScreen, At };

// Builds the program's window (its resources loaded first) and shows it.
// The window searches at once: call this only after E2E_REQUIRE_PRIVATE_NETWORK.
inline MainWindow* showWindow(Place where = Place::AsBuilt, const QRect& geometry = QRect())
{
    KovInitResources();
    auto* window = new MainWindow;
    if (where == Place::OnPrimaryScreen)
        PlaceOnPrimaryScreen(window);
    else if (where == Place::At)
        window->setGeometry(geometry);
    window->show();
    return window;
}

// Ends a test that walked the window through the languages: back to English
// (the language the program saves for its next start), then the window and
// the processor go.
inline void closeWindow(MainWindow*& window, sim::SimProcessor* peer)
{
    if (window)
        window->On_sigLanguageChange(LANGUAGE_ENGLISH);
    delete window;
    window = nullptr;
    if (peer)
        peer->stop();
}

// The device list of the DESTINATION page.
inline MachinePageDlg* deviceList(MainWindow* window)
{
    return window->findChild<DestinationDlg*>()->machinePage();
}

// The start-up search: waits until `found` processors answered, then ends the
// search's 3-second collection window at once. A slow start (a sanitizer
// build, a busy machine) may have let the window end on its own meanwhile,
// which leaves the same list.
inline bool endSearchOnceFound(int found, int timeoutMs = kDeadlineMs)
{
    MiddleHandler* hub = MiddleHandler::getInstance();
    if (!waitUntil([&] { return hub->MachineList().size() == found; }, timeoutMs))
        return false;
    hub->FinishInquiryWindow();
    return true;
}

// Until `peer` was asked its whole state once and the device list's progress
// ended with the processor's end report.
inline bool waitStateRead(MainWindow* window, const sim::SimProcessor& peer)
{
    return waitUntil([&] { return peer.framesWithCmd(0x0800).size() == 1; }, kDeadlineMs)
           && waitUntil([&] { return !deviceList(window)->progressTimer()->isActive(); }, kDeadlineMs);
}

// The hub has no frame out waiting for its acknowledgement and none queued on
// the short ring (nor on the long one, when asked).
inline bool hubIdle(bool longRingToo = false)
{
    const MiddleHandler::SendState s = MiddleHandler::getInstance()->sendState();
    return !s.frameOut && s.shortBusy == 0 && (!longRingToo || s.longBusy == 0);
}

} // namespace e2e
