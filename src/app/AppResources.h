#pragma once

/// Makes the program's own resources (its icons and pictures) available; they live in a static
/// library, so whoever uses them first calls this. Safe to call again.
void ensureAppResources();
