// Resource IDs shared by the resource script and the code.
#pragma once

#define IDI_CORVALE 1
#define IDS_APP_TITLE 101
