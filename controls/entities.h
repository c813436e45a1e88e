// The named entities of the text expander.
#pragma once

struct Entity {
    char name[11];       // From the ampersand to the semicolon.
    char replacement[3]; // Windows-1252.
};

// The entity whose name the text, at an ampersand, begins with; or null.
const Entity* FindEntity(const char* text);
