#pragma once

// Registers the images of the program's resource file (":/res/Image/...").
// Safe to call more than once.
void KovInitResources();
