// Built only by the test that expects this include not to be found: the rules'
// include path holds their own folders and no screen.
#include "play/PlayScene.h"
