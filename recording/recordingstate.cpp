/*
 * Defines the two shared recording variables, both starting out as not recording.
 */
#include "recording/recordingstate.h"

std::atomic<HENCODE> m_Encoder{0};
bool bIsEncoding = false;
