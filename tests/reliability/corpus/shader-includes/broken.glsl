#include "INCLUDE" trailing words
#include <INCLUDE>
#include "unterminated
