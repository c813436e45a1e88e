// Someone at the screen, who finds dialogs and message boxes as they appear and deals with them.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <vector>
#include <windows.h>

#include "tools/test_host/image.h"

struct SeenBox {
    std::string caption, text;
    HWND owner;
    UINT icon; // MB_ICONERROR and the like, or 0.
};

// Works from a timer, and so inside every modal loop, for as long as it exists.
struct User {
    User();
    ~User();
    User(const User&) = delete;
    User& operator=(const User&) = delete;

    // Each runs once for every such window, when it has become visible, and has to see to its closing.
    // The captionless dialog of a lean filter is left alone.
    std::function<void(HWND dialog)> atFilterDialog; // At first: OK.
    std::function<void(HWND box)> atAboutBox;        // At first: Escape.
    std::function<int(const SeenBox&)> answer;       // At first: OK.

    std::vector<SeenBox> boxes;

    // What one of the above threw. It cannot travel through the module, so the window was cancelled.
    std::exception_ptr failure;

private:
    HWND clock_;
};

// Runs the message loop, keyboard navigation included, until the condition holds. False if it never does.
bool WaitUntil(const std::function<bool()>& condition);

// Handles the messages that are due now.
void PumpMessages();

std::string TextOf(HWND window);
void Click(HWND button);

// The client area, or a part of it, as it is on the screen, in 8-bit RGB.
Image Screenshot(HWND window);
Image Screenshot(HWND window, const RECT& part);
