coins=1017000 level=2 experience=135
