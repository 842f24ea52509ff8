// PLACEHOLDER: to be written.
#include "message/message.h"
