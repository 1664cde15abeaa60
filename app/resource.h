// Resource IDs shared by the resource script and the code.
#pragma once

#define IDS_APP_TITLE 101
