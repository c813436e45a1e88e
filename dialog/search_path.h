#pragma once

// Looks in the current directory, along PATH and along ZK_PATH. Answers the full path, in a buffer that
// lasts until the next call, or else the name itself.
const char* FindOnSearchPath(const char* name);
