#pragma once

// Registers the node properties that animations and configuration address by
// name: "Scale", "Translation", "Rotation" on transform nodes, "visibility"
// on models, "Intensity" and "Colour" on lights and "VerticalFieldOfView" on
// perspective cameras. Runs once per process; later calls do nothing.
void RegisterSceneNodeProperties();
