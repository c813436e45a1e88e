#pragma once

constexpr int ShellOpened = -1;

// Gives ShellOpened, or 0 when the shell cannot open the file or web address.
int ShellOpen(const char* verb, const char* file, const char* parameters, const char* folder);
