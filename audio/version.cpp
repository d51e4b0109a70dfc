/*
 * Reports a fixed version number that depends on no state.
 */
#include "audio/audiolib.h"

DWORD BASS_GetVersion()
{
    return 0x02040000;
}
