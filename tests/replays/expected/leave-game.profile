coins=1000000 level=1 experience=0
