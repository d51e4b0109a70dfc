[playlist]
NumberOfEntries=1
File1=http://one.example/a
Title1=(#1 - 3/500) Groove Salad, ambient beats
