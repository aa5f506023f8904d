#pragma once

/// Makes the controls' own pictures available; they live in this static library, which the
/// linker would otherwise leave out. Safe to call any number of times.
void ensureControlResources();
