coins=1017400 level=2 experience=153
