#pragma once

// On X11 a held key normally arrives as pairs of release and press, which cannot
// always be told from real ones. Asks the X server to send a single release when
// the key is let go. Does nothing on other platforms. Returns whether it took.
bool UseDetectableAutoRepeat();
