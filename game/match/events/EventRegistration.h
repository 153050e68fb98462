#pragma once

// Registers the archived keys of every game event class: the base's
// "event_type" and each player command's own keys in archive order. Called
// once at start-up, with the progress and settings records' registration,
// before any event is written or read; later calls change nothing.
void RegisterEventProperties();
