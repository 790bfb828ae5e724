coins=1015500 level=2 experience=153
