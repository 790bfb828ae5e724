coins=1056450 level=3 experience=378
