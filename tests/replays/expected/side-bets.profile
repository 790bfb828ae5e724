coins=1001000 level=2 experience=357
