#pragma once
// The aspect ratio (width / height) that new perspective cameras start with:
// 4/3 until start-up sets the back buffer's.

void SetAspectRatio(float aspect);
float GetAspectRatio();
